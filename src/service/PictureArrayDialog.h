#pragma once

#include "core/EcrDriver.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ecr {

class DoubleNumberEdit;
class IntNumberEdit;

// The picture array manager ("Картинки"): the state of the register's picture
// array and of one picture, loading a picture from a BMP file, deleting the
// last picture, clearing the array and printing a picture. Each button is one
// or a few driver calls; the dialog keeps nothing between presses.
class PictureArrayDialog : public QDialog {
    Q_OBJECT

public:
    explicit PictureArrayDialog(const EcrDriver& driver, QWidget* parent = nullptr);

    EcrDriver Driver;

    QPlainTextEdit* MInfo;
    QGroupBox* gbEditArray;
    QLabel* lblScale;
    DoubleNumberEdit* edtScale;
    QCheckBox* chbAutoSize;
    QPushButton* btnAddPictureLineFromFile;
    QPushButton* btnDeleteLastPicture;
    QPushButton* btnClearPictureArray;
    QGroupBox* gbUseArray;
    QLabel* lblPicture;
    IntNumberEdit* edtPictureNumber;
    QLabel* lblLeftMargin;
    IntNumberEdit* edtLeftMargin;
    QLabel* lblAlignment;
    QComboBox* cbAlignment;
    QPushButton* btnPrintPicture;
    QPushButton* btnGetStatusPicture;
    QPushButton* btnGetStatusPictureArray;
    QPushButton* btnClose;

private Q_SLOTS:
    void showPictureArrayState();
    void showPictureState();
    void loadPictureFromFile();
    void deleteLastPicture();
    void clearPictureArray();
    void printPicture();

private:
    void buildEditGroup();
    void buildArrayGroup();
    void connectButtons();
    // The status methods fail on any result but 0, the others only on a
    // negative one; a failure raises the driver's description.
    void callStatus(const char* method) const;
    void callAction(const char* method) const;
    // The state line for PictureState: 0 complete, 1 incomplete, else none.
    void addStateLine(const QString& prefix);
};

// Shows the picture array manager modally on driver.
void showPictureArrayManager(const EcrDriver& driver, QWidget* parent = nullptr);

} // namespace ecr
