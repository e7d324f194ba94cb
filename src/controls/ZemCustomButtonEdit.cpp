/*
 * A line edit that lays out its child buttons as squares along its right edge and reserves their
 * width as text margin. The buttons are looked up among the direct children on each pass, and this
 * code repeats the layout only on resize, font and style changes. Gaining and losing focus selects
 * and deselects the text, unless a window switch or a popup moved the focus.
 */
#include "controls/ZemCustomButtonEdit.h"

#include "controls/ZemEditButtons.h"

#include <QEvent>
#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionFrame>

TZemCustomButtonEdit::TZemCustomButtonEdit(QWidget* parent)
    : QLineEdit(parent) {}

QList<TZemEditButtonCustom*> TZemCustomButtonEdit::Buttons() const {
    return findChildren<TZemEditButtonCustom*>(Qt::FindDirectChildrenOnly);
}

void TZemCustomButtonEdit::ArrangeButtons() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame =
        hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    // In an edit 100 by 24 with a frame of 2, side is 20: two buttons land at x = 78 and x = 58,
    // and the margin becomes 40.
    const int side = height() - 2 * frame;
    int right = width() - frame;
    int total = 0;
    const QList<TZemEditButtonCustom*> buttons = Buttons();
    for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
        TZemEditButtonCustom* button = *it;
        // isHidden is true only for explicitly hidden buttons, so the layout also works before the
        // edit itself is shown.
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

void TZemCustomButtonEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    ArrangeButtons();
}

void TZemCustomButtonEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ArrangeButtons();
}

bool TZemCustomButtonEdit::focusFromOwnControl(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
}

void TZemCustomButtonEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click is left out because it sets the caret itself.
    if (focusFromOwnControl(event) && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TZemCustomButtonEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (focusFromOwnControl(event))
        deselect();
}
