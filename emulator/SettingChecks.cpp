/*
 * Tests a proposed number or text against its catalogue entry and answers a result code. Captions
 * and table fields share one text check, to which fields add a digit rule. The caller's
 * badParameter gets a Russian explanation on refusal and stays untouched on success. Rounding is a
 * separate call: checkValue judges the number exactly as passed.
 */
#include "SettingChecks.h"

#include "Cp1251.h"
#include "ResultCodes.h"
#include "VariantCoercion.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ecremu {

namespace {

QString choicesText(const ValueSetting& setting) {
    QStringList texts;
    for (const int choice : setting.choices)
        texts.append(QString::number(choice));
    return texts.join(QStringLiteral(", "));
}

// Length is tested first, so a text that is both too long and outside Windows-1251 answers
// TextTooLong.
int checkText(const QString& text, int maxLength, QString& badParameter) {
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

// Accepts ASCII 0 to 9 only, where QChar::isDigit would also take other scripts' digits; an empty
// text fails.
bool isDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

double keptValue(const ValueSetting& setting, double value) {
    // With 2 decimals the factor is 100: 18.456 becomes 1845.6, rounds to 1846 and is kept as
    // 18.46. Negative decimals count as 0.
    const double factor = std::pow(10.0, std::max(0, setting.decimals));
    return std::round(value * factor) / factor;
}

int checkValue(const ValueSetting& setting, double value, QString& badParameter) {
    // A list with gaps needs its own test: 2 lies between the limits of {0, 1, 3} but is refused
    // here.
    if (!setting.choices.isEmpty() &&
        std::find(setting.choices.begin(), setting.choices.end(), value) == setting.choices.end()) {
        badParameter = QStringLiteral("Value: допустимые значения %1").arg(choicesText(setting));
        return Code::ValueOutOfRange;
    }
    // Written as a negated "inside" test so that NaN, which fails every ordered comparison, is
    // refused too.
    if (!(value >= setting.minimum && value <= setting.maximum)) {
        badParameter = QStringLiteral("Value: допустимо от %1 до %2")
                           .arg(numberText(setting.minimum), numberText(setting.maximum));
        return Code::ValueOutOfRange;
    }
    return Code::Ok;
}

int checkCaption(const CaptionSetting& setting, const QString& text, QString& badParameter) {
    return checkText(text, setting.maxLength, badParameter);
}

int checkField(const TableFieldSetting& setting, const QString& text, QString& badParameter) {
    // Ok is 0, so any nonzero code is a refusal and goes straight back.
    if (const int code = checkText(text, setting.maxLength, badParameter))
        return code;
    if (setting.fieldType == 0 && !isDigits(text)) {
        badParameter = QStringLiteral("Caption: поле принимает только цифры");
        return Code::BadParameter;
    }
    return Code::Ok;
}

} // namespace ecremu
