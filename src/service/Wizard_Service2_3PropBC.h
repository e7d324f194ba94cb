#pragma once

#include "core/EcrDriver.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TZemIntNumberEdit;

// The barcode array manager: shows the state of the register's barcode
// array, adds a barcode through the barcode editor, deletes the last one and
// clears the array, showing the state again after every change.
class TfrmWizard_Service2_3PropBC : public QDialog {
    Q_OBJECT

public:
    TfrmWizard_Service2_3PropBC(const EcrDriver& driver, QWidget* parent = nullptr);

    QPlainTextEdit* MInfo;
    QGroupBox* GroupBox2;
    QPushButton* btnGetStatusPictureArray;
    QPushButton* btnClearPictureArray;
    QPushButton* btnDeleteLastPicture;
    QPushButton* btnAddBarcode;
    QLabel* lblPicture;
    TZemIntNumberEdit* edtBarcodeNumber;
    QPushButton* btnClose;

public Q_SLOTS:
    void GetArrayState();
    void ClearArray();
    void DeleteBarcode();
    void btnAddBarcodeClick();

private:
    void buildControls();
    void connectControls();
    // GetBarcodeArrayState fails on any other result than 0, the changes only
    // on a negative one.
    void callState();
    void callChange(const char* method);

    EcrDriver Driver;
};

// Opens the barcode array manager modally over parent.
void ShowBarcodeArrayManager(const EcrDriver& driver, QWidget* parent = nullptr);
