#include "driver/SettingsAccess.h"

#include "core/CodePage.h"
#include "core/EcrError.h"
#include "platform/ZemStringGrid.h"

#include <QLineEdit>

#include <QTextCodec>
#include <algorithm>

namespace {

// QLineEdit's own default, its largest maximum length.
constexpr int QLineEditNoLimit = 32767;

// A grid that already holds rows of the list being read stays enabled when a
// later entry is missing: the register simply has no more entries.
bool MayDisable(const QWidget* first) {
    const auto* grid = qobject_cast<const ZemStringGrid*>(first);
    return !grid || grid->rowCounter() == 0;
}

void disableAll(const ControlList& controls) {
    for (QWidget* control : controls) {
        if (control)
            control->setEnabled(false);
    }
}

void ApplyMaxCaptionLength(QWidget* first, const EcrDriver& driver, int column) {
    if (auto* grid = qobject_cast<ZemStringGrid*>(first)) {
        if (column == ZemStringGrid::FixedCols) {
            grid->setRowCounter(grid->rowCounter() + 1);
            grid->setGridRowCount(grid->rowCounter() + ZemStringGrid::FixedRows);
        }
        grid->setColumnMaxLength(column, driver.getInt("MaxCaptionLength"));
    } else if (first && first->metaObject() == &QLineEdit::staticMetaObject) {
        // A length of 0 (or less) means the register sets no limit; Qt would
        // empty the edit and the empty text would be written back.
        const int length = driver.getInt("MaxCaptionLength");
        static_cast<QLineEdit*>(first)->setMaxLength(length > 0 ? length : QLineEditNoLimit);
    }
}

QWidget* firstOf(const ControlList& controls) {
    return controls.isEmpty() ? nullptr : controls[0];
}

void checkWriteResult(int code, const EcrDriver& driver) {
    if (code != 0 && !IsNotSupportedCode(code))
        driver.raiseDeviceError();
}

void putTableAddress(const EcrDriver& driver, int table, int row, int field, int fieldType) {
    driver.put("Table", table);
    driver.put("Row", row);
    driver.put("Field", field);
    driver.put("FieldType", fieldType);
}

} // namespace

bool IsNotSupportedCode(int code) {
    return std::find(ResultCodes::NotSupported.begin(), ResultCodes::NotSupported.end(), code) !=
           ResultCodes::NotSupported.end();
}

bool IsListCaptionPurpose(int purpose) {
    return (purpose >= 39 && purpose <= 65) || (purpose >= 69 && purpose <= 88) ||
           (purpose >= 122 && purpose <= 190) || (purpose >= 229 && purpose <= 248);
}

QString GetPropertyText(const EcrDriver& driver, const char* member) {
    QVariant value;
    try {
        value = driver.getById(driver.dispIdOf(member), member);
    } catch (const EcrError&) {
        return {};
    }
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    return codec->toUnicode(WideToAnsi(variantToText(value)));
}

double GetValueByPurpose(int purpose, const EcrDriver& driver, const ControlList& controls,
                         int column) {
    bool supported = false;
    return GetValueByPurpose(purpose, driver, controls, column, supported);
}

double GetValueByPurpose(int purpose, const EcrDriver& driver, const ControlList& controls,
                         int column, bool& supported) {
    driver.put("ValuePurpose", purpose);
    const int code = driver.call("GetValue");
    supported = code == 0;
    if (code == 0) {
        ApplyMaxCaptionLength(firstOf(controls), driver, column);
        return driver.getDouble("Value");
    }
    if (!IsNotSupportedCode(code))
        driver.raiseDeviceError();
    if (MayDisable(firstOf(controls)))
        disableAll(controls);
    return 0;
}

bool GetCaptionByPurpose(int purpose, const EcrDriver& driver, const ControlList& controls,
                         int column, QString& text) {
    driver.put("CaptionPurpose", purpose);
    const int code = driver.call("GetCaption");
    if (code == 0) {
        ApplyMaxCaptionLength(firstOf(controls), driver, column);
        text = GetPropertyText(driver, "Caption");
        return true;
    }
    if (!IsNotSupportedCode(code) &&
        !(code == ResultCodes::NoSuchListEntry && IsListCaptionPurpose(purpose)))
        driver.raiseDeviceError();
    if (MayDisable(firstOf(controls)))
        disableAll(controls);
    text.clear();
    return false;
}

void SetValueByPurpose(int purpose, const EcrDriver& driver, double value) {
    driver.put("ValuePurpose", purpose);
    driver.put("Value", value);
    checkWriteResult(driver.call("SetValue"), driver);
}

void SetCaptionByPurpose(int purpose, const QString& text, const EcrDriver& driver) {
    driver.put("CaptionPurpose", purpose);
    driver.put("Caption", text);
    checkWriteResult(driver.call("SetCaption"), driver);
}

void GetTableField(int table, int row, int field, int fieldType, const EcrDriver& driver,
                   const ControlList& controls, QString& text) {
    putTableAddress(driver, table, row, field, fieldType);
    const int code = driver.call("GetSettings");
    if (code == 0) {
        text = driver.getText("Caption");
        return;
    }
    if (!IsNotSupportedCode(code))
        driver.raiseDeviceError();
    disableAll(controls);
    switch (fieldType) {
    case FieldNumber:
        text = QStringLiteral("0");
        break;
    case FieldText:
        text.clear();
        break;
    case FieldCode:
        text = QStringLiteral("000");
        break;
    default:
        break;
    }
}

void SetTableField(int table, int row, int field, int fieldType, const QString& text,
                   const EcrDriver& driver) {
    putTableAddress(driver, table, row, field, fieldType);
    driver.put("Caption", text);
    checkWriteResult(driver.call("SetSettings"), driver);
}

QString SettingsAccessor::GetTableField(const TableAddress& field, const ControlList& controls,
                                        QString text) const {
    ::GetTableField(field.table, field.row, field.field, field.fieldType, driver, controls, text);
    return text;
}

void SettingsAccessor::SetTableField(const TableAddress& field, const QString& text) const {
    ::SetTableField(field.table, field.row, field.field, field.fieldType, text, driver);
}

int SettingsAccessor::TrySetCaptionByPurpose(int purpose, const QString& text) const {
    driver.put("CaptionPurpose", purpose);
    driver.put("Caption", text);
    return driver.call("SetCaption");
}

int SettingsAccessor::Model() const {
    return driver.getInt("Model");
}

QVariant SettingsAccessor::Property(const char* member) const {
    return driver.get(member);
}
