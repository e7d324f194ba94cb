#pragma once

#include "core/EcrDriver.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ecr {

class IntNumberEdit;

// The barcode editor "Штрихкод": one QR code, PDF-417 or EAN-13 with its
// options, printed at once ("Печать") or added to the register's barcode
// array ("Добавить"). Both hand the settings to the driver's barcode
// properties and call PrintBarcode; only BarcodeOptionsEx tells them apart.
class BarcodeEditor : public QDialog {
    Q_OBJECT

public:
    BarcodeEditor(const EcrDriver& driver, QWidget* parent = nullptr);

    QLabel* lblBarcode;
    QLineEdit* edtBarcode;
    QLabel* lblBarcodeType;
    QComboBox* cbBarcode;
    QComboBox* cbBarcodeStyle;
    QLabel* lblAlignment;
    QComboBox* cbAlign;
    QLabel* lblScale;
    IntNumberEdit* edtScale;

    QGroupBox* grpQR;
    QLabel* lblQrVersion;
    IntNumberEdit* edtVersion;
    QLabel* lblQrEncoding;
    QComboBox* cbEncode;
    QComboBox* cbEncodeMode;
    QLabel* lblQrCorrection;
    IntNumberEdit* edtQRCorr;

    QGroupBox* grpPDF;
    QLabel* lblPdfCorrection;
    IntNumberEdit* edtPDFCorr;
    QCheckBox* chkCorrAuto;
    QCheckBox* chkUseProp;
    IntNumberEdit* edtBarcodeProp;
    QLabel* lblPdfPixels;
    IntNumberEdit* edtPixelProp;
    QCheckBox* chkRows;
    IntNumberEdit* edtRows;
    QCheckBox* chkCols;
    IntNumberEdit* edtCols;
    QCheckBox* chkInvert;
    QLabel* lblPdfPacking;
    QComboBox* cbPackMode;

    QGroupBox* grpEAN;
    QCheckBox* chkAutoCRC;
    QCheckBox* chkPrintDigits;

    QPushButton* btn1;
    QPushButton* btnSave;
    QPushButton* btnClose;

private Q_SLOTS:
    void barcodeTypeChanged();
    void barcodeStyleChanged();
    void printBarcode();
    void saveAndPrint();

private:
    void buildControls();
    QWidget* buildCommonRows();
    void buildQRGroup();
    void buildPDFGroup();
    void buildEANGroup();
    QLayout* buildButtonRow();
    void connectControls();

    void transferAndPrint();
    void writeQROptions();
    void writePDFOptions();
    void writeEANOptions();
    void addToOptions(int addend);

    EcrDriver Driver;
    int windowWidth = 0;
};

} // namespace ecr
