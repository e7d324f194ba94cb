// The rows of a settings table: their modifiers, kinds and steps
// (framework/SettingsTable.h).

#include "framework/SettingsTable.h"

#include "framework/ProgressWindow.h"

#include <QLabel>

#include <algorithm>

namespace ecr {

// Moves the last control to the front, so {label, editor} becomes {editor, label}. The reads in
// SettingControls look only at the first control when they apply a register's maximum length. With
// one control or none, nothing changes.
SettingRow& SettingRow::editorFirst() {
    if (controls.size() > 1)
        controls.move(controls.size() - 1, 0);
    return *this;
}

SettingRow& SettingRow::alsoGreys(std::initializer_list<QWidget*> more) {
    for (QWidget* control : more)
        controls.append(control);
    return *this;
}

SettingRow& SettingRow::onlyForModels(std::initializer_list<int> models) {
    rules.models = models;
    return *this;
}

SettingRow& SettingRow::beforeRead(std::function<void()> rule) {
    rules.beforeRead = std::move(rule);
    return *this;
}

SettingRow& SettingRow::mapRead(std::function<double(double value)> map) {
    rules.readMap = std::move(map);
    return *this;
}

SettingRow& SettingRow::readErrorClears() {
    Q_ASSERT_X(list, "SettingsTable", "a read error clears only a list");
    rules.readErrorClears = true;
    return *this;
}

// Takes the label out of controls, so whatever is later done to this row's controls leaves it
// alone. The label and the editors that share it are kept in rules instead. The row must have a
// label.
SettingRow& SettingRow::sharesLabel(ControlList editors) {
    Q_ASSERT_X(label, "SettingsTable", "a shared label row without a label");
    controls.removeAll(label);
    rules.sharedLabel = label;
    rules.labelEditors = std::move(editors);
    return *this;
}

SettingRow& SettingRow::afterRead(std::function<void()> rule) {
    rules.afterRead = std::move(rule);
    return *this;
}

SettingRow& SettingRow::shownOnly() {
    rules.writes = false;
    return *this;
}

SettingRow& SettingRow::beforeWrite(std::function<void()> rule) {
    rules.beforeWrite = std::move(rule);
    return *this;
}

// The parameters hide the fields of the same names, so this-> is needed throughout. The rules are
// left as they were.
SettingRow& SettingRow::describedAs(RowKind kind, SettingSelector selector, QList<int> purposes,
                                    ControlList controls, QLabel* label) {
    this->kind = kind;
    this->selector = selector;
    this->purposes = std::move(purposes);
    this->controls = std::move(controls);
    this->label = label;
    return *this;
}

QString rowKindText(RowKind kind) {
    switch (kind) {
    case RowKind::IndexList:
        return QStringLiteral("index list");
    case RowKind::ValueList:
        return QStringLiteral("value list");
    case RowKind::CheckBox:
        return QStringLiteral("check box");
    case RowKind::BitField:
        return QStringLiteral("bit field");
    case RowKind::Number:
        return QStringLiteral("number");
    case RowKind::Text:
        return QStringLiteral("text");
    case RowKind::Date:
        return QStringLiteral("date");
    case RowKind::GridList:
        return QStringLiteral("grid list");
    case RowKind::TableField:
        return QStringLiteral("table field");
    case RowKind::Custom:
        break;
    }
    return QStringLiteral("custom");
}

// Passes on no more steps than the row has left, so a row cannot push the bar past its share. With
// 3 left, Step(5) advances by 3 and a following Step(1) by nothing. A negative increment counts as
// 0, and left never falls below 0 through this call.
void RowSteps::Step(int increment) {
    const int taken = std::clamp(increment, 0, left);
    left -= taken;
    if (taken > 0)
        progress.Step(taken);
}

} // namespace ecr
