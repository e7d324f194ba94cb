#include "framework/SettingControls.h"

#include "controls/InputFilters.h"
#include "platform/StringGrid.h"

#include <QLineEdit>

namespace ecr {

namespace {

QWidget* firstOf(const ControlList& controls) {
    return controls.isEmpty() ? nullptr : controls[0];
}

bool isPlainEdit(const QWidget* control) {
    return control && control->metaObject() == &QLineEdit::staticMetaObject;
}

// Only a grid or a plain edit first in the list takes the register's length.
MaxLength lengthFor(const ControlList& controls) {
    const QWidget* first = firstOf(controls);
    return qobject_cast<const StringGrid*>(first) || isPlainEdit(first) ? MaxLength::Asked
                                                                        : MaxLength::NotAsked;
}

void disableAll(const ControlList& controls) {
    for (QWidget* control : controls) {
        if (control)
            control->setEnabled(false);
    }
}

// A grid that already holds rows of the list being read stays enabled.
void disableUnlessListed(const ControlList& controls) {
    const auto* grid = qobject_cast<const StringGrid*>(firstOf(controls));
    if (!grid || grid->rowCounter() == 0)
        disableAll(controls);
}

void applyMaxLength(const ControlList& controls, int column, int length) {
    QWidget* first = firstOf(controls);
    if (auto* grid = qobject_cast<StringGrid*>(first)) {
        if (column == StringGrid::FixedCols) {
            grid->setRowCounter(grid->rowCounter() + 1);
            grid->setGridRowCount(grid->rowCounter() + StringGrid::FixedRows);
        }
        grid->setColumnMaxLength(column, length);
    } else if (isPlainEdit(first)) {
        // A length of 0 (or less) means the register sets no limit; Qt would
        // empty the edit and the empty text would be written back.
        static_cast<QLineEdit*>(first)->setMaxLength(length > 0 ? length : DefaultEditMaxLength);
    }
}

void showRead(const SettingRead& read, const ControlList& controls, int column) {
    if (!read.supported)
        disableUnlessListed(controls);
    else if (read.maxLength)
        applyMaxLength(controls, column, *read.maxLength);
}

} // namespace

double readValueFor(const SettingsAccessor& access, int purpose, const ControlList& controls,
                    int column) {
    const SettingRead read = access.getValueByPurpose(purpose, lengthFor(controls));
    showRead(read, controls, column);
    return read.value;
}

bool readCaptionFor(const SettingsAccessor& access, int purpose, const ControlList& controls,
                    int column, QString& text) {
    const SettingRead read = access.getCaptionByPurpose(purpose, lengthFor(controls));
    showRead(read, controls, column);
    text = read.text;
    return read.supported;
}

QString readTableFieldFor(const SettingsAccessor& access, const TableAddress& field,
                          const ControlList& controls, const QString& absentText) {
    const SettingRead read = access.getTableField(field, absentText);
    if (!read.supported)
        disableAll(controls);
    return read.text;
}

} // namespace ecr
