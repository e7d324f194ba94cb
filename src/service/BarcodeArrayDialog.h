#pragma once

#include "core/EcrDriver.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ecr {

class IntNumberEdit;

// The barcode array manager: shows the state of the register's barcode
// array, adds a barcode through the barcode editor, deletes the last one and
// clears the array, showing the state again after every change.
class BarcodeArrayDialog : public QDialog {
    Q_OBJECT

public:
    BarcodeArrayDialog(const EcrDriver& driver, QWidget* parent = nullptr);

    QPlainTextEdit* MInfo;
    QGroupBox* gbEditArray;
    QPushButton* btnGetStatusPictureArray;
    QPushButton* btnClearPictureArray;
    QPushButton* btnDeleteLastPicture;
    QPushButton* btnAddBarcode;
    QLabel* lblPicture;
    IntNumberEdit* edtBarcodeNumber;
    QPushButton* btnClose;

public Q_SLOTS:
    void DeleteBarcode();
    void addBarcode();

private Q_SLOTS:
    void getArrayState();
    void clearArray();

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
void showBarcodeArrayManager(const EcrDriver& driver, QWidget* parent = nullptr);

} // namespace ecr
