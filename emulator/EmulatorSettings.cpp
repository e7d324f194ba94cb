// The settings members: values and captions by purpose, the device table,
// and the register mode.

#include "EmulatorState.h"
#include "ResultCodes.h"
#include "SettingChecks.h"

namespace ecremu {

// Takes only the four listed numbers. Any other, 3 included, leaves the mode as it was and names
// the parameter in BadParamDescription. The mode does not go through store(), so setting it writes
// no state file.
int EmulatorState::setMode() {
    const int requested = property(Member::Mode);
    if (requested != 0 && requested != 1 && requested != 2 && requested != 4)
        return refuse(Code::BadParameter, QStringLiteral("Mode: допустимо 0, 1, 2 или 4"));
    mode = requested;
    return Code::Ok;
}

int EmulatorState::resetMode() {
    mode = 0;
    return Code::Ok;
}

// For an unknown purpose both output slots keep what they held. MaxCaptionLength here comes from
// the setting's limits, computed once in the constructor, not from the current value.
int EmulatorState::getValue() {
    const auto it = values.constFind(property(Member::ValuePurpose));
    if (it == values.constEnd())
        return Code::NotSupported;
    setSlot(Member::Value, it->value);
    setSlot(Member::MaxCaptionLength, it->textLength);
    return Code::Ok;
}

int EmulatorState::setValue() {
    const auto it = values.find(property(Member::ValuePurpose));
    if (it == values.end())
        return Code::NotSupported;
    const ValueSetting& setting = it->setting;
    if (setting.readOnly)
        return Code::ReadOnly;
    // The check must see the number that will be stored, so keptValue() runs first and both later
    // steps use its result rather than the raw property.
    const double value = keptValue(setting, properties[index(Member::Value)].toDouble());
    QString badParameter;
    if (const int code = checkValue(setting, value, badParameter))
        return refuse(code, badParameter);
    return store(it->value, value);
}

int EmulatorState::getCaption() {
    const auto it = captions.constFind(property(Member::CaptionPurpose));
    if (it == captions.constEnd())
        return Code::NotSupported;
    setSlot(Member::Caption, it->text);
    setSlot(Member::MaxCaptionLength, it->setting.maxLength);
    return Code::Ok;
}

// The order of the tests decides the answer: a read-only caption gives ReadOnly even when the text
// would also fail checkCaption().
int EmulatorState::setCaption() {
    const auto it = captions.find(property(Member::CaptionPurpose));
    if (it == captions.end())
        return Code::NotSupported;
    if (it->setting.readOnly)
        return Code::ReadOnly;
    const QString text = this->text(Member::Caption);
    QString badParameter;
    if (const int code = checkCaption(it->setting, text, badParameter))
        return refuse(code, badParameter);
    return store(it->text, text);
}

// Table, Row and Field together form the key, so all three must match an entry. Otherwise Caption
// and MaxCaptionLength stay untouched.
int EmulatorState::getSettings() {
    const auto it = tableFields.constFind(selectedField());
    if (it == tableFields.constEnd())
        return Code::NotSupported;
    setSlot(Member::Caption, it->text);
    setSlot(Member::MaxCaptionLength, it->setting.maxLength);
    return Code::Ok;
}

int EmulatorState::setSettings() {
    const auto it = tableFields.find(selectedField());
    if (it == tableFields.end())
        return Code::NotSupported;
    const QString text = this->text(Member::Caption);
    QString badParameter;
    if (const int code = checkField(it->setting, text, badParameter))
        return refuse(code, badParameter);
    // An unchanged text returns success without touching the state file.
    return store(it->text, text);
}

} // namespace ecremu
