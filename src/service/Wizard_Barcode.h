#pragma once

#include "core/EcrDriver.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TZemIntNumberEdit;

// The barcode editor "Штрихкод": one QR code, PDF-417 or EAN-13 with its
// options, printed at once ("Печать") or added to the register's barcode
// array ("Добавить"). Both hand the settings to the driver's barcode
// properties and call PrintBarcode; only BarcodeOptionsEx tells them apart.
class TfrmWizard_Barcode : public QDialog {
    Q_OBJECT

public:
    TfrmWizard_Barcode(const EcrDriver& driver, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* edtBarcode;
    QLabel* Label10;
    QComboBox* cbBarcode;
    QComboBox* cbBarcodeStyle;
    QLabel* Label3;
    QComboBox* cbAlign;
    QLabel* Label2;
    TZemIntNumberEdit* edtScale;

    QGroupBox* grpQR;
    QLabel* Label4;
    TZemIntNumberEdit* edtVersion;
    QLabel* Label5;
    QComboBox* cbEncode;
    QComboBox* cbEncodeMode;
    QLabel* Label6;
    TZemIntNumberEdit* edtQRCorr;

    QGroupBox* grpPDF;
    QLabel* Label9;
    TZemIntNumberEdit* edtPDFCorr;
    QCheckBox* chkCorrAuto;
    QCheckBox* chkUseProp;
    TZemIntNumberEdit* edtBarcodeProp;
    QLabel* Label8;
    TZemIntNumberEdit* edtPixelProp;
    QCheckBox* chkRows;
    TZemIntNumberEdit* edtRows;
    QCheckBox* chkCols;
    TZemIntNumberEdit* edtCols;
    QCheckBox* chkInvert;
    QLabel* Label7;
    QComboBox* cbPackMode;

    QGroupBox* grpEAN;
    QCheckBox* chkAutoCRC;
    QCheckBox* chkPrintDigits;

    QPushButton* btn1;
    QPushButton* btnSave;
    QPushButton* btnClose;

public Q_SLOTS:
    void cbBarcodeChange();
    void cbBarcodeStyleChange();
    void btn1Click();
    void btnSaveClick();

private:
    void buildControls();
    QWidget* buildCommonRows();
    void buildQRGroup();
    void buildPDFGroup();
    void buildEANGroup();
    QLayout* buildButtonRow();
    void connectControls();

    void TransferAndPrint();
    void WriteQROptions();
    void WritePDFOptions();
    void WriteEANOptions();
    void AddToOptions(int addend);

    EcrDriver Driver;
    int windowWidth = 0;
};
