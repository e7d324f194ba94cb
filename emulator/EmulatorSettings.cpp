// The settings members: values and captions by purpose, the device table,
// and the register mode.

#include "Cp1251.h"
#include "EmulatorState.h"
#include "ResultCodes.h"
#include "VariantCoercion.h"

#include <cmath>

namespace ecremu {

namespace {

bool isAllowedChoice(const ValueSetting& setting, double value) {
    for (const int choice : setting.choices) {
        if (value == choice)
            return true;
    }
    return false;
}

QString choicesText(const ValueSetting& setting) {
    QStringList texts;
    for (const int choice : setting.choices)
        texts.append(QString::number(choice));
    return texts.join(QStringLiteral(", "));
}

// The register keeps a number with the setting's decimal places.
double roundToDecimals(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    return std::round(value * factor) / factor;
}

} // namespace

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
    const double value =
        roundToDecimals(properties[index(Member::Value)].toDouble(), std::max(0, setting.decimals));
    if (!setting.choices.isEmpty() && !isAllowedChoice(setting, value))
        return refuse(Code::ValueOutOfRange,
                      QStringLiteral("Value: допустимые значения %1").arg(choicesText(setting)));
    if (value < setting.minimum || value > setting.maximum)
        return refuse(Code::ValueOutOfRange,
                      QStringLiteral("Value: допустимо от %1 до %2")
                          .arg(numberText(setting.minimum), numberText(setting.maximum)));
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

// Checks a text for a setting of maxLength characters; 0 when it fits.
static int checkText(const QString& text, int maxLength, QString& badParameter) {
    if (text.size() > maxLength) {
        badParameter = QStringLiteral("Caption: не более %1 символов").arg(maxLength);
        return Code::TextTooLong;
    }
    if (!isCp1251Text(text)) {
        badParameter = QStringLiteral("Caption: символ вне кодовой страницы 1251");
        return Code::CharacterNotInSet;
    }
    return Code::Ok;
}

int EmulatorState::setCaption() {
    const auto it = captions.find(property(Member::CaptionPurpose));
    if (it == captions.end())
        return Code::NotSupported;
    if (it->setting.readOnly)
        return Code::ReadOnly;
    const QString text = this->text(Member::Caption);
    QString badParameter;
    if (const int code = checkText(text, it->setting.maxLength, badParameter))
        return refuse(code, badParameter);
    return store(it->text, text);
}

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
    if (const int code = checkText(text, it->setting.maxLength, badParameter))
        return refuse(code, badParameter);
    if (it->setting.fieldType == 0) {
        bool number = !text.isEmpty();
        for (const QChar c : text)
            number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!number)
            return refuse(Code::BadParameter,
                          QStringLiteral("Caption: поле принимает только цифры"));
    }
    return store(it->text, text);
}

} // namespace ecremu
