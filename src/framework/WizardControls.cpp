/*
 * Builds the controls of settings pages, each parented to the widget it is given, which then owns
 * and deletes it, so callers hold plain pointers. Creation goes through named(), which sets the
 * object name in the same expression. The list and date factories also put a WheelGuard on the
 * control that holds the value. ListRows combines the label and list factories and remembers the
 * next free grid row between calls.
 */
#include "framework/WizardControls.h"

#include "controls/IntNumberEdit.h"
#include "framework/ControlHelpers.h"
#include "framework/DropDownList.h"
#include "platform/CaptionLabel.h"
#include "platform/DatePicker.h"
#include "platform/LeftCaptionCheckBox.h"
#include "platform/WheelGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ecr {

namespace {} // namespace

QWidget* newPanel(QWidget* parent, const char* name) {
    return named(new QWidget(parent), name);
}

QScrollArea* newScrollBox(QWidget* parent, const char* name, bool horizontal) {
    auto* box = named(new QScrollArea(parent), name);
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    if (!horizontal)
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the content widget would keep its own size when the box is resized.
    box->setWidgetResizable(true);
    return box;
}

QGroupBox* newGroupBox(QWidget* parent, const char* name, const QString& title) {
    return named(new QGroupBox(title, parent), name);
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    return named(new CaptionLabel(text, parent), name);
}

QComboBox* newDropDownList(QWidget* parent, const char* name) {
    auto* combo = named(new DropDownList(parent), name);
    combo->setMinimumWidth(UsualEditorWidth);
    WheelGuard::protect(combo);
    return combo;
}

QLineEdit* newEdit(QWidget* parent, const char* name) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMinimumWidth(UsualEditorWidth);
    return edit;
}

QCheckBox* newCheckBox(QWidget* parent, const char* name, const QString& text) {
    auto* check = named(new QCheckBox(text, parent), name);
    // Mirroring the layout direction is what moves the box to the right of its text.
    check->setLayoutDirection(Qt::RightToLeft);
    return check;
}

IntNumberEdit* newIntNumberEdit(QWidget* parent, const char* name, int digits, int minimum,
                                int maximum, int value, bool upDownButtons) {
    auto* edit = named(new IntNumberEdit(parent), name);
    edit->setIntDecimals(digits);
    // The range is set before the value, so that value meets the caller's limits and not those the
    // edit starts with.
    edit->setMinValue(minimum);
    edit->setMaxValue(maximum);
    edit->setValue(value);
    edit->setUpDownButtons(upDownButtons);
    return edit;
}

QCheckBox* newLeftCaptionCheckBox(QWidget* parent, const char* name, const QString& text) {
    return named(new LeftCaptionCheckBox(text, parent), name);
}

// Returns the picker, not the panel around it; a caller that places the pair in a layout needs the
// panel, which is the picker's parentWidget().
DatePicker* newDatePicker(QWidget* parent, const char* panelName, const char* name) {
    QWidget* panel = newPanel(parent, panelName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picker = named(new DatePicker(panel), name);
    picker->setMinimumWidth(UsualEditorWidth);
    // The guard goes on the date edit inside the picker, not on the picker itself.
    WheelGuard::protect(picker->dateEdit());
    layout->addWidget(picker);
    return picker;
}

ListRows::ListRows(QGridLayout* grid, int minimumWidth)
    : grid(grid)
    , minimumWidth(minimumWidth) {}

// Hands the new controls back through label and combo, overwriting what they pointed to.
void ListRows::add(QLabel*& label, const char* labelName, const QString& text, QComboBox*& combo,
                   const char* comboName) {
    // The grid must already belong to a widget, since that widget becomes the parent of both
    // controls.
    QWidget* parent = grid->parentWidget();
    label = NewLabel(parent, labelName, text);
    combo = newDropDownList(parent, comboName);
    // Replaces the 164 set by newDropDownList, even with a smaller number; a minimumWidth of 0
    // keeps 164.
    if (minimumWidth > 0)
        combo->setMinimumWidth(minimumWidth);
    setComboWidthToContents(combo);
    grid->addWidget(label, rows, 0);
    // The increment comes with the second control, so both share a row: the first call fills row 0
    // and leaves rows at 1.
    grid->addWidget(combo, rows++, 1);
}

} // namespace ecr
