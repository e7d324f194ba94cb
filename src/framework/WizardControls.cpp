#include "framework/WizardControls.h"

#include "controls/ZemIntNumberEdit.h"
#include "framework/ZemControlsUtils.h"
#include "platform/ZemDateTimePicker.h"
#include "platform/ZemLeftCaptionCheckBox.h"
#include "platform/ZemWheelGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
} // namespace

QWidget* NewPanel(QWidget* parent, const char* name) {
    return named(new QWidget(parent), name);
}

QScrollArea* NewScrollBox(QWidget* parent, const char* name, bool horizontal) {
    auto* box = named(new QScrollArea(parent), name);
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    if (!horizontal)
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setWidgetResizable(true);
    return box;
}

QGroupBox* NewGroupBox(QWidget* parent, const char* name, const QString& title) {
    return named(new QGroupBox(title, parent), name);
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    return named(new QLabel(text, parent), name);
}

QComboBox* NewDropDownList(QWidget* parent, const char* name) {
    auto* combo = named(new ZemDropDownList(parent), name);
    combo->setMinimumWidth(UsualEditorWidth);
    ZemWheelGuard::Protect(combo);
    return combo;
}

QLineEdit* NewEdit(QWidget* parent, const char* name) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMinimumWidth(UsualEditorWidth);
    return edit;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& text) {
    auto* check = named(new QCheckBox(text, parent), name);
    check->setLayoutDirection(Qt::RightToLeft);
    return check;
}

TZemIntNumberEdit* NewIntNumberEdit(QWidget* parent, const char* name, int digits, int minimum,
                                    int maximum, int value, bool upDownButtons) {
    auto* edit = named(new TZemIntNumberEdit(parent), name);
    edit->setIntDecimals(digits);
    edit->setMinValue(minimum);
    edit->setMaxValue(maximum);
    edit->setValue(value);
    edit->setUpDownButtons(upDownButtons);
    return edit;
}

QCheckBox* NewLeftCaptionCheckBox(QWidget* parent, const char* name, const QString& text) {
    return named(new ZemLeftCaptionCheckBox(text, parent), name);
}

ZemDateTimePicker* NewDatePicker(QWidget* parent, const char* panelName, const char* name) {
    QWidget* panel = NewPanel(parent, panelName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picker = named(new ZemDateTimePicker(panel), name);
    picker->setMinimumWidth(UsualEditorWidth);
    ZemWheelGuard::Protect(picker->dateEdit());
    layout->addWidget(picker);
    return picker;
}

ListRows::ListRows(QGridLayout* grid, int minimumWidth)
    : grid(grid)
    , minimumWidth(minimumWidth) {}

void ListRows::add(QLabel*& label, const char* labelName, const QString& text, QComboBox*& combo,
                   const char* comboName) {
    QWidget* parent = grid->parentWidget();
    label = NewLabel(parent, labelName, text);
    combo = NewDropDownList(parent, comboName);
    if (minimumWidth > 0)
        combo->setMinimumWidth(minimumWidth);
    SetComboWidthToContents(combo);
    grid->addWidget(label, rows, 0);
    grid->addWidget(combo, rows++, 1);
}
