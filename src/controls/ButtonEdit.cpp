/*
 * Lays out child buttons inside a line edit and manages its selection on focus changes.
 * arrangeButtons() runs on resize and on font or style changes; code that adds, shows or hides
 * buttons has to call it itself.
 */
#include "controls/ButtonEdit.h"

#include "controls/SpinButtons.h"

#include <QEvent>
#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ecr {

ButtonEdit::ButtonEdit(QWidget* parent)
    : QLineEdit(parent) {}

QList<EditButton*> ButtonEdit::Buttons() const {
    return findChildren<EditButton*>(Qt::FindDirectChildrenOnly);
}

void ButtonEdit::arrangeButtons() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame =
        hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    const int side = height() - 2 * frame;
    int right = width() - frame;
    int total = 0;
    const QList<EditButton*> buttons = Buttons();
    // Going backwards puts the last created button at the far right. With a width of 100, a height
    // of 24 and a frame of 2, the side is 20, two buttons start at 78 and 58, and the right text
    // margin becomes 40.
    for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
        EditButton* button = *it;
        if (button->isHidden())
            continue;
        right -= side;
        button->setGeometry(right, frame, side, side);
        total += button->width();
    }
    const QMargins margins = textMargins();
    if (margins.right() != total)
        setTextMargins(margins.left(), margins.top(), total, margins.bottom());
    // Keep the caret in view in the narrowed text area.
    setCursorPosition(cursorPosition());
}

void ButtonEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    arrangeButtons();
}

void ButtonEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        arrangeButtons();
}

// Coming back from another window or a popup menu keeps the selection and caret as the user left
// them.
bool ButtonEdit::focusFromOwnControl(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

void ButtonEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (focusFromOwnControl(event) && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void ButtonEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (focusFromOwnControl(event))
        deselect();
}

} // namespace ecr
