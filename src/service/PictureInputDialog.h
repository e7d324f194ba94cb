#pragma once

#include "core/EcrDriver.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ecr {

// The small input dialog of the header lines page: a picture number and its
// left margin, or, prepared as a one-field dialog, a barcode number.
//
// Typed keys go through NumericKeyFilter: the number takes at most 3 digits
// up to 255 (from 1 for a picture, 0 for a barcode), the margin at most 3
// digits up to the register's print line width (PixelLineLength, read at
// each key). The Delete key is swallowed; an edit emptied by Backspace gets
// its minimum back. A paste, cut or drop that leaves an edit outside these
// rules is undone, so that what "ОК" takes is always what the keys allow.
class PictureInputDialog : public QDialog {
    Q_OBJECT

public:
    explicit PictureInputDialog(const EcrDriver& driver, QWidget* parent = nullptr);

    // Hides the margin and names the one field "№ ШК:".
    void prepareForBarcode();
    // Puts the start values into the edits.
    void setNumbers(int number, int leftMargin);

    EcrDriver Driver;

    QLabel* lblPicture;
    QLabel* lblLeftMargin;
    QLineEdit* edtPictureNumber;
    QLineEdit* edtLeftMargin;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Limits {
        double minimum;
        double maximum;
    };
    Limits limitsOf(const QLineEdit* edit) const;
    bool isPictureDialog() const;
    bool filterKey(QLineEdit* edit, QKeyEvent* event);
    void checkEditedText(QLineEdit* edit);
    void keepAccepted(QLineEdit* edit);

    bool typing = false; // a filtered key is being processed
};

// Asks for a picture number and a left margin, starting from the values
// given; true when the user confirmed with "ОК", and only then are the two
// values replaced by the typed ones.
bool AskPicture(const EcrDriver& driver, quint8& pictureNumber, int& leftMargin,
                QWidget* parent = nullptr);
// Asks for a barcode number the same way.
bool AskBarcodeNumber(const EcrDriver& driver, quint8& barcodeNumber, QWidget* parent = nullptr);

} // namespace ecr
