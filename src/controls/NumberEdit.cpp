/*
 * Keeps a number field's text acceptable by letting a change happen first and undoing it if the
 * checks refuse it. User input arrives in event(), which hands it to processChange(); text set by
 * the program goes through textSetFromCode(). Both ask accepts(), which joins the shared text scan
 * with validateDigits() and validateValue(). The busy flag marks a change in progress, so that
 * nested setText() calls and signals are not checked again, and lastText holds the text last
 * settled on.
 */
#include "controls/NumberEdit.h"

#include "controls/NumberText.h"
#include "controls/SpinButtons.h"
#include "controls/WizardMessageBox.h"
#include "platform/ErrorDisplay.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace ecr {

namespace {

constexpr int StopIconOkButton = 16;

// Swallows the mouse presses that reach a window while it exists. Leaving a
// field by a click is refused while the click is being delivered: the press
// that moved the focus must not go on to press the control it hit.
class PendingPressSwallower : public QObject {
public:
    PendingPressSwallower(QWidget* window, QObject* parent)
        : QObject(parent)
        , window(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonDblClick) &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window)
            return true;
        return false;
    }

private:
    QPointer<QWidget> window;
};

bool isStepKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
}

// Tab moves the focus inside the key event; the focus rules must see it as an
// ordinary focus change, outside a processed edit.
bool isFocusKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
}

} // namespace

NumberEdit::NumberEdit(QWidget* parent)
    : ButtonEdit(parent) {
    busy = true;
    QLineEdit::setText(QStringLiteral("0"));
    busy = false;
    lastText = text();
    // A text set from code through the QLineEdit interface is checked here.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!busy && text() != lastText)
            textSetFromCode();
    });
    createButtons();
}

NumberEdit::~NumberEdit() = default;

void NumberEdit::createButtons() {
    delete spinButton.data();
    delete buttonPair.data();
    if (upDownType == udtDiagonalSpin) {
        spinButton = new DiagonalSpinButton(this);
        spinButton->setVisible(upDownButtons);
        connect(spinButton, &DiagonalSpinButton::reported, this, &NumberEdit::buttonReport);
    } else {
        buttonPair = new MinusAndPlusButtons(this);
        buttonPair->MinusButton()->setVisible(upDownButtons);
        buttonPair->PlusButton()->setVisible(upDownButtons);
        connect(buttonPair, &MinusAndPlusButtons::reported, this, &NumberEdit::buttonReport);
    }
    arrangeButtons();
}

void NumberEdit::setUpDownButtons(bool value) {
    upDownButtons = value;
    for (EditButton* button : Buttons())
        button->setVisible(value);
    arrangeButtons();
}

void NumberEdit::setUpDownType(UpDownButtonsType value) {
    if (value == upDownType)
        return;
    upDownType = value;
    createButtons();
}

// The buttons step the value exactly as the arrow keys do.
void NumberEdit::buttonReport(QObject* sender) {
    int key = 0;
    if (auto* spin = qobject_cast<DiagonalSpinButton*>(sender)) {
        if (spin->State() == DiagonalSpinButton::UpPressed)
            key = Qt::Key_Up;
        else if (spin->State() == DiagonalSpinButton::DownPressed)
            key = Qt::Key_Down;
    } else if (auto* pair = qobject_cast<MinusAndPlusButtons*>(sender)) {
        if (pair->Which() == MinusAndPlusButtons::WhichPlus)
            key = Qt::Key_Up;
        else if (pair->Which() == MinusAndPlusButtons::WhichMinus)
            key = Qt::Key_Down;
    }
    if (!key)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
}

bool NumberEdit::validateText(const QString& text) const {
    const NumberTextShape shape = scanNumberText(text, isSigned, SeparatorPlace::NotAlone);
    if (!shape.wellFormed || shape.leadingZero)
        return false;
    return validateDigits(int(text.size()), shape.dotPos, shape.intLen, shape.fracLen);
}

bool NumberEdit::accepts(Change kind) const {
    // With the editor disabled the user can still step the value and the program can still set it;
    // typing, pasting and the menu's changes are refused.
    if (!editorEnabled && kind != Change::Step && kind != Change::SetText)
        return false;
    // Typing is held to the bounds only as far as MaxBoundCheck() and MinBoundCheck() ask: with a
    // minimum of 10 and no MinBoundCheck(), 1 passes on the way to 15. Pastes, steps and program
    // text must be in range at once.
    return validateText(text()) && validateValue(kind != Change::Key);
}

void NumberEdit::setText(const QString& text) {
    // Inside a change being processed, for instance when stepUp() assigns its result, the text
    // goes in unchecked; processChange() judges the outcome afterwards.
    if (busy) {
        QLineEdit::setText(text);
        return;
    }
    busy = true;
    QLineEdit::setText(text);
    busy = false;
    if (this->text() != lastText)
        textSetFromCode();
}

void NumberEdit::assignText(const QString& text) {
    if (text != this->text())
        setText(text);
}

void NumberEdit::textSetFromCode() {
    busy = true;
    // Refused program text is replaced without a message: with a maximum of 100 and 50 in the
    // field, setting 500 leaves 50, selected.
    if (!accepts(Change::SetText)) {
        QLineEdit::setText(lastText);
        selectAll();
    }
    lastText = text();
    busy = false;
}

bool NumberEdit::processChange(QEvent* event, Change kind) {
    busy = true;
    const QString before = text();
    // Without a selection the caret position is kept with length 0, so one setSelection() call can
    // restore either case.
    const int selectionFrom = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selectionLength = hasSelectedText() ? int(selectedText().size()) : 0;
    const bool wasModified = isModified();

    bool handled = true;
    if (kind == Change::Step) {
        const bool up = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up;
        runGuarded([&] { up ? stepUp() : stepDown(); });
        event->accept();
    } else {
        const QPointer<NumberEdit> guard(this);
        handled = QLineEdit::event(event);
        if (!guard) // destroyed from the context menu's event loop
            return true;
    }

    const QString after = text();
    if (after != before) {
        if (accepts(kind)) {
            // setText() clears the modified flag, but a step is a user's edit.
            if (kind == Change::Step)
                setModified(true);
            // The state is settled before the signal goes out, so a handler that sets a new text
            // has it checked like other program text.
            lastText = after;
            busy = false;
            Q_EMIT valueChanged();
            return handled;
        }
        // The old text goes back first, since the selection positions refer to it. If the refused
        // edit emptied the field, everything is selected: after deleting a lone 5, the 5 returns
        // selected, and typing 7 gives 7 rather than 57.
        QLineEdit::setText(before);
        if (!after.isEmpty())
            setSelection(selectionFrom, selectionLength);
        else
            selectAll();
        setModified(wasModified);
    }
    lastText = text();
    busy = false;
    return handled;
}

bool NumberEdit::event(QEvent* event) {
    if (busy)
        return QLineEdit::event(event);
    // A text set from code while the edit's signals were blocked.
    if (text() != lastText)
        textSetFromCode();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isFocusKey(key))
            return QLineEdit::event(event);
        const bool step = !isReadOnly() && isStepKey(key);
        return processChange(event, step ? Change::Step : Change::Key);
    }
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return processChange(event, Change::Key);
    // These can bring in a whole number at once, the release through a middle-button paste, so the
    // bounds are enforced in full.
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
        return processChange(event, Change::Edit);
    default:
        return QLineEdit::event(event);
    }
}

// The standard menu runs inside the event, so that its cut, paste and delete
// are checked like the clipboard commands they are.
void NumberEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is the edit's child: both may be gone when exec() returns.
    const QPointer<QMenu> menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setObjectName(QStringLiteral("editContextMenu"));
    menu->exec(event->globalPos());
    delete menu.data();
}

// A hidden edit (its page switched away or hidden by the program) cannot keep
// the focus, so it never blocks.
bool NumberEdit::blocksLeaving(QWidget* receiver) const {
    // No receiver means that no widget of this program took the focus, and leaving is then let
    // through. The bounds are forced here, so a 1 allowed while typing is caught on leaving if the
    // minimum is 10.
    return isVisible() && receiver && receiver != this && receiver->window() == window() &&
           !skipsValidation(receiver) && !validateValue(true);
}

namespace {

QList<QPointer<QWidget>>& validationSkippers() {
    // One list serves all number edits. A QPointer turns null when its button is destroyed, so a
    // later widget at the same address is not mistaken for it.
    static QList<QPointer<QWidget>> buttons;
    return buttons;
}

} // namespace

void NumberEdit::setSkipsValidation(QWidget* button) {
    QList<QPointer<QWidget>>& buttons = validationSkippers();
    buttons.removeAll(nullptr);
    if (button && !buttons.contains(button))
        buttons.append(button);
}

bool NumberEdit::skipsValidation(const QWidget* widget) {
    if (!widget)
        return false;
    const QList<QPointer<QWidget>>& buttons = validationSkippers();
    return std::any_of(buttons.begin(), buttons.end(),
                       [widget](const QPointer<QWidget>& button) { return button == widget; });
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    // Focus changes caused by the check itself, such as the message box opening, must not start
    // another check.
    if (busy) {
        ButtonEdit::focusOutEvent(event);
        return;
    }
    busy = true;
    // Qt has already moved the focus when this event arrives, so focusWidget() names the control
    // that is gaining it.
    QWidget* receiver = QApplication::focusWidget();
    if (!blocksLeaving(receiver)) {
        ButtonEdit::focusOutEvent(event);
        busy = false;
        return;
    }
    // On this path the base handler is not called, so QLineEdit does not emit editingFinished for
    // the refused value.
    for (EditButton* button : receiver->findChildren<EditButton*>(Qt::FindDirectChildrenOnly))
        button->Release();
    for (EditButton* button : Buttons())
        button->Release();
    // The swallower must outlast the message box, because the press is still being delivered when
    // the box closes. Starting the timer earlier would let an event loop run by the box delete it
    // too soon.
    auto* swallower = new PendingPressSwallower(window(), this);
    showInvalidNumber();
    QTimer::singleShot(0, swallower, &QObject::deleteLater);
    busy = false;
}

void NumberEdit::showInvalidNumber() {
    showMessageBox(QStringLiteral("Введено некорректное число!"), StopIconOkButton, 0);
    setFocus();
    selectAll();
}

} // namespace ecr
