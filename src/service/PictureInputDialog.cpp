/*
 * Asks for a picture number and left margin or, with the margin row hidden, for a barcode number,
 * and hands the values back only when the user accepts. Input is checked on two paths: key presses
 * go through eventFilter and filterKey, while pastes and other edits are judged afterwards by
 * checkEditedText. Both paths share the last accepted text, stored as a property on each edit, and
 * a refused change is put back to it. The hidden state of the margin edit is the mode switch, so
 * prepareForBarcode has to run before the dialog is shown.
 */
#include "service/PictureInputDialog.h"

#include "core/LocaleFormat.h"
#include "framework/ControlHelpers.h"
#include "platform/ErrorDisplay.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

namespace ecr {

namespace {

// The digit limit applies to both edits, so a margin can't pass 999 even where the line is longer.
constexpr int NumberDigits = 3;
// The largest value a quint8 holds, which lets the Ask functions cast the number without losing
// bits.
constexpr double MaxNumber = 255;
const char* const LastAcceptedProperty = "zemLastAccepted";

// The integer an edit holds: the key filter leaves only numbers in it.
int integerOf(const QLineEdit* edit) {
    return roundToInt(textToFloat(edit->text()));
}

QLineEdit* newEdit(QWidget* parent, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(117);
    // Gives checkEditedText a text to return to even if the very first change is refused.
    edit->setProperty(LastAcceptedProperty, text);
    return edit;
}

} // namespace

PictureInputDialog::PictureInputDialog(const EcrDriver& driver, QWidget* parent)
    : QDialog(parent)
    , Driver(driver) {
    setObjectName(QStringLiteral("frmInputPicture"));
    setWindowTitle(QStringLiteral("Ввод"));
    // There is no close button in the title bar, so the dialog is left through its two buttons or
    // Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblPicture = new QLabel(QStringLiteral("Картинка:"), this);
    lblPicture->setObjectName(QStringLiteral("Label1"));
    lblLeftMargin = new QLabel(QStringLiteral("Отступ:"), this);
    lblLeftMargin->setObjectName(QStringLiteral("Label2"));
    edtPictureNumber = newEdit(this, "edtPictureNumber", QStringLiteral("1"));
    edtLeftMargin = newEdit(this, "edtLeftMargin", QStringLiteral("0"));
    btnOK = new QPushButton(QStringLiteral("ОК"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(lblPicture, 0, 0);
    fields->addWidget(edtPictureNumber, 0, 1);
    fields->addWidget(lblLeftMargin, 1, 0);
    fields->addWidget(edtLeftMargin, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    // Wide enough for the window title "Параметры оборудования".
    setMinimumSize(290, 115);

    for (QLineEdit* edit : {edtPictureNumber, edtLeftMargin}) {
        edit->installEventFilter(this);
        edit->setAcceptDrops(false);
        // textEdited reports the user's changes but not setText, so restoring a text inside
        // checkEditedText doesn't call it again.
        connectGuarded(edit, &QLineEdit::textEdited, this, [this, edit] { checkEditedText(edit); });
    }
    // "ОК" takes the values as they are: the edits never hold anything else.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PictureInputDialog::setNumbers(int number, int leftMargin) {
    edtPictureNumber->setText(QString::number(number));
    edtLeftMargin->setText(QString::number(leftMargin));
    // setText sends no textEdited, so the new texts must be recorded here by hand; otherwise a
    // refused paste would bring back the constructor's values.
    keepAccepted(edtPictureNumber);
    keepAccepted(edtLeftMargin);
}

void PictureInputDialog::prepareForBarcode() {
    edtLeftMargin->hide();
    lblLeftMargin->hide();
    lblPicture->setText(QStringLiteral("№ ШК:"));
}

bool PictureInputDialog::isPictureDialog() const {
    // isHidden reflects the explicit hide in prepareForBarcode. isVisible would also be false for
    // a picture dialog that is not yet on screen.
    return !edtLeftMargin->isHidden();
}

// The margin runs from 0 to the PixelLineLength the driver gives, read anew on each check. A
// picture number runs from 1 to 255 and a barcode number from 0 to 255.
PictureInputDialog::Limits PictureInputDialog::limitsOf(const QLineEdit* edit) const {
    if (edit == edtLeftMargin)
        return {0, Driver.getDouble("PixelLineLength")};
    return {isPictureDialog() ? 1.0 : 0.0, MaxNumber};
}

bool PictureInputDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Starts as true so that, if filterKey ends in an error, the key is dropped instead of
    // reaching the edit unchecked.
    bool swallowed = true;
    runGuarded([&] { swallowed = filterKey(edit, static_cast<QKeyEvent*>(event)); });
    return swallowed;
}

// True when the key is not to reach the edit.
bool PictureInputDialog::filterKey(QLineEdit* edit, QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete)
        return true;
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Backspace with a modifier deletes a whole word, which the filter does
    // not foresee.
    if (backspace && command)
        return true;
    // Shortcuts (paste, cut, undo ...) reach the edit; checkEditedText
    // judges what they leave.
    const QString text = event->text();
    // Enter, Tab and the arrows have no single printable character, so they pass through and keep
    // their usual effect. Ctrl+V passes too, as a command.
    const bool character = !command && text.size() == 1 && text[0].isPrint();
    if (!backspace && !character)
        return false;
    QChar key = backspace ? QChar(8) : text[0];
    const Limits limits = limitsOf(edit);
    if (!NumericKeyFilter(edit, key, NumberDigits, 0, limits.minimum, limits.maximum)) {
        // The filter is given the edit itself, so the text is recorded as it stands even after a
        // refusal.
        keepAccepted(edit);
        return true;
    }
    // The edit emits textEdited while it handles the key. The flag makes checkEditedText skip that
    // signal, as it would otherwise apply rules of its own, such as refusing an empty text. The
    // rollback resets the flag on every way out.
    const QScopedValueRollback busy(typing, true);
    // Delivering the key here lets the resulting text be recorded at once, and a direct call to
    // event doesn't pass through this filter again. Returning true afterwards keeps the key from
    // being entered twice.
    static_cast<QObject*>(edit)->event(event);
    keepAccepted(edit);
    return true;
}

// A change that did not come through the key filter (a paste, a cut, a drop,
// an undo) stays only when the filter would have allowed the text.
void PictureInputDialog::checkEditedText(QLineEdit* edit) {
    if (typing)
        return;
    const QString text = edit->text();
    const Limits limits = limitsOf(edit);
    double value = 0;
    const bool digitsFit = !text.isEmpty() && text.size() <= NumberDigits;
    // With limits of 1 to 255, a pasted "42" stays, "300" has three digits but is too large, and
    // "0042" is already too long. The floor comparison turns away fractions.
    if (digitsFit && parseFloat(text, value) && value == std::floor(value) &&
        value >= limits.minimum && value <= limits.maximum) {
        keepAccepted(edit);
        return;
    }
    edit->setText(edit->property(LastAcceptedProperty).toString());
    edit->selectAll();
}

void PictureInputDialog::keepAccepted(QLineEdit* edit) {
    edit->setProperty(LastAcceptedProperty, edit->text());
}

namespace {

bool askNumbers(PictureInputDialog& dialog) {
    dialog.setWindowTitle(QStringLiteral("Параметры оборудования"));
    // The size is taken here, after prepareForBarcode may have hidden a row, and never falls below
    // the 290 by 115 minimum.
    dialog.setFixedSize(dialog.sizeHint().expandedTo(dialog.minimumSize()));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool AskPicture(const EcrDriver& driver, quint8& pictureNumber, int& leftMargin, QWidget* parent) {
    PictureInputDialog dialog(driver, parent);
    dialog.setNumbers(pictureNumber, leftMargin);
    // On cancel both references keep the caller's values.
    if (!askNumbers(dialog))
        return false;
    const int number = integerOf(dialog.edtPictureNumber);
    leftMargin = integerOf(dialog.edtLeftMargin);
    pictureNumber = static_cast<quint8>(number);
    return true;
}

bool AskBarcodeNumber(const EcrDriver& driver, quint8& barcodeNumber, QWidget* parent) {
    PictureInputDialog dialog(driver, parent);
    dialog.prepareForBarcode();
    // The 0 only fills the hidden margin edit and is not read back.
    dialog.setNumbers(barcodeNumber, 0);
    if (!askNumbers(dialog))
        return false;
    barcodeNumber = static_cast<quint8>(integerOf(dialog.edtPictureNumber));
    return true;
}

} // namespace ecr
