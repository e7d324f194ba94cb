/*
 * Reads and writes register settings in a fixed sequence: put the properties that select the
 * setting, call a driver method, then act on its result code and fetch any result from other
 * properties. The driver object carries the state between these steps, so their order matters.
 * Codes listed in NotSupported give neutral results on reads and let writes end quietly, while
 * trySetCaptionByPurpose leaves the judgement of the code to its caller.
 */
#include "driver/SettingsAccess.h"

#include "core/CodePage.h"
#include "core/EcrError.h"

#include <QTextCodec>

#include <algorithm>

namespace ecr {

namespace {

// A write to a setting the register lacks therefore looks like success. ReadOnly (-4056) is not in
// the list and raises an error here.
void checkWriteResult(int code, const EcrDriver& driver) {
    if (code != 0 && !isNotSupportedCode(code))
        driver.raiseDeviceError();
}

void putTableAddress(const EcrDriver& driver, const TableAddress& field) {
    driver.put("Table", field.table);
    driver.put("Row", field.row);
    driver.put("Field", field.field);
    driver.put("FieldType", field.fieldType);
}

} // namespace

bool isNotSupportedCode(int code) {
    return std::find(ResultCodes::NotSupported.begin(), ResultCodes::NotSupported.end(), code) !=
           ResultCodes::NotSupported.end();
}

bool isListCaptionPurpose(int purpose) {
    // The bounds are inclusive: 65 is a list purpose, 66 is not.
    return (purpose >= 39 && purpose <= 65) || (purpose >= 69 && purpose <= 88) ||
           (purpose >= 122 && purpose <= 190) || (purpose >= 229 && purpose <= 248);
}

QString getPropertyText(const EcrDriver& driver, const char* member) {
    QVariant value;
    // The member lookup is inside the try as well, so an unknown name ends in the empty text just
    // like a failed read.
    try {
        value = driver.getById(driver.dispIdOf(member), member);
    } catch (const EcrError&) {
        return {};
    }
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    return codec->toUnicode(WideToAnsi(variantToText(value)));
}

namespace {

std::optional<int> maxLengthIf(MaxLength length, const EcrDriver& driver) {
    // An empty optional means the limit was not asked for, which differs from a stored 0, and the
    // driver is not queried.
    if (length == MaxLength::NotAsked)
        return std::nullopt;
    return driver.getInt("MaxCaptionLength");
}

} // namespace

SettingRead getValueByPurpose(int purpose, const EcrDriver& driver, MaxLength length) {
    driver.put("ValuePurpose", purpose);
    const int code = driver.call("GetValue");
    if (code == 0) {
        // The limit is read only after a successful GetValue; an error from either property read
        // leaves the function as an exception, with no partial result.
        SettingRead read{.supported = true, .maxLength = maxLengthIf(length, driver)};
        read.value = driver.getDouble("Value");
        return read;
    }
    if (!isNotSupportedCode(code))
        driver.raiseDeviceError();
    return {};
}

SettingRead getCaptionByPurpose(int purpose, const EcrDriver& driver, MaxLength length) {
    driver.put("CaptionPurpose", purpose);
    const int code = driver.call("GetCaption");
    if (code == 0) {
        SettingRead read{.supported = true, .maxLength = maxLengthIf(length, driver)};
        read.text = getPropertyText(driver, "Caption");
        return read;
    }
    // NoSuchListEntry is excused for list purposes only: -3905 gives an unsupported, empty read
    // for purpose 40 but raises an error for purpose 66.
    if (!isNotSupportedCode(code) &&
        !(code == ResultCodes::NoSuchListEntry && isListCaptionPurpose(purpose)))
        driver.raiseDeviceError();
    return {};
}

void setValueByPurpose(int purpose, const EcrDriver& driver, double value) {
    driver.put("ValuePurpose", purpose);
    driver.put("Value", value);
    checkWriteResult(driver.call("SetValue"), driver);
}

void setCaptionByPurpose(int purpose, const QString& text, const EcrDriver& driver) {
    driver.put("CaptionPurpose", purpose);
    driver.put("Caption", text);
    checkWriteResult(driver.call("SetCaption"), driver);
}

SettingRead getTableField(const TableAddress& field, const EcrDriver& driver,
                          const QString& absentText) {
    putTableAddress(driver, field);
    const int code = driver.call("GetSettings");
    // The content arrives as text even for a number field; value stays 0 and maxLength stays
    // empty.
    if (code == 0)
        return {.supported = true, .text = driver.getText("Caption")};
    if (!isNotSupportedCode(code))
        driver.raiseDeviceError();
    // supported stays false in each of these results, so a caller can tell a neutral "0" from a
    // "0" that was read. fieldType is a plain int, so other values can reach the default branch.
    switch (field.fieldType) {
    case FieldNumber:
        return {.text = QStringLiteral("0")};
    case FieldText:
        return {};
    case FieldCode:
        return {.text = QStringLiteral("000")};
    default:
        return {.text = absentText};
    }
}

void setTableField(const TableAddress& field, const QString& text, const EcrDriver& driver) {
    putTableAddress(driver, field);
    driver.put("Caption", text);
    checkWriteResult(driver.call("SetSettings"), driver);
}

int SettingsAccessor::trySetCaptionByPurpose(int purpose, const QString& text) const {
    driver.put("CaptionPurpose", purpose);
    driver.put("Caption", text);
    // No code is turned into an exception here: -6 or -4056 comes back just as 0 does.
    return driver.call("SetCaption");
}

int SettingsAccessor::Model() const {
    return driver.getInt("Model");
}

QVariant SettingsAccessor::Property(const char* member) const {
    return driver.get(member);
}

} // namespace ecr
