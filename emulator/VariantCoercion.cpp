/*
 * Converts values between the interface's tagged variants and typed QVariants, in both directions.
 * Incoming arguments are steered by the wanted type: numeric targets go through a double as the
 * common form, Booleans given as text are read as words first, and text targets are formatted
 * directly. A value that does not convert is an ordinary false, while an outgoing result that
 * cannot be built throws.
 */
#include "VariantCoercion.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace ecremu {

namespace {

bool textToDouble(const QString& text, double& number) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    number = trimmed.toDouble(&ok);
    // The point is tried first, then the comma: "1,5" fails as it stands and is read as 1.5.
    // "1,234.5" becomes "1.234.5" and is refused, so a comma is not taken as a thousands
    // separator.
    if (!ok)
        number = QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(number);
}

bool textToBool(const QString& text, bool& flag) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        flag = true;
        return true;
    }
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        flag = false;
        return true;
    }
    // Other texts count by their number: "0" is false, "2,5" is true, and an empty text is
    // refused.
    double number = 0;
    if (!textToDouble(trimmed, number))
        return false;
    flag = number != 0;
    return true;
}

// Automation rounds half to even when a number becomes an integer.
bool doubleToInt(double number, int& result) {
    const double rounded = std::nearbyint(number);
    // The range is checked after rounding and before the cast, which is undefined for a number
    // that does not fit. 2147483647.4 rounds down and passes; 2147483647.5 rounds to 2147483648
    // and is refused.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        return false;
    result = static_cast<int>(rounded);
    return true;
}

bool asDouble(const EcrVariant& argument, double& number) {
    switch (argument.vt) {
    case ECR_VT_EMPTY:
        number = 0;
        return true;
    case ECR_VT_I4:
        number = argument.u.i4;
        return true;
    case ECR_VT_R8:
        number = argument.u.r8;
        return std::isfinite(number);
    case ECR_VT_BOOL:
        // Automation's true is -1, so a Boolean true put into an integer property becomes -1.
        number = argument.u.b ? -1 : 0;
        return true;
    case ECR_VT_STR:
        return textToDouble(QString::fromUtf8(argument.u.str.data, argument.u.str.size), number);
    default:
        return false;
    }
}

} // namespace

QString numberText(double number) {
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". Large numbers switch to
    // an exponent, 1e15 being "1e+15".
    return QString::number(number, 'g', 15);
}

bool coerceArgument(const EcrVariant& argument, ValueType type, QVariant& value) {
    // fromUtf8 takes a negative size as "read up to the terminating zero", so such a text is
    // refused before any branch reads it. On every false return value is left untouched.
    if (argument.vt == ECR_VT_STR && argument.u.str.size < 0)
        return false;
    switch (type) {
    case ValueType::Int: {
        if (argument.vt == ECR_VT_I4) {
            value = argument.u.i4;
            return true;
        }
        double number = 0;
        int integer = 0;
        if (!asDouble(argument, number) || !doubleToInt(number, integer))
            return false;
        value = integer;
        return true;
    }
    case ValueType::Double: {
        double number = 0;
        if (!asDouble(argument, number))
            return false;
        value = number;
        return true;
    }
    case ValueType::Bool: {
        // Text is handled apart because asDouble does not know the words "true" and "false"; into
        // an integer they are refused.
        if (argument.vt == ECR_VT_STR) {
            bool flag = false;
            if (!textToBool(QString::fromUtf8(argument.u.str.data, argument.u.str.size), flag))
                return false;
            value = flag;
            return true;
        }
        double number = 0;
        if (!asDouble(argument, number))
            return false;
        // The number is not rounded first: 0.4 is true here, though it becomes 0 as an integer.
        value = number != 0;
        return true;
    }
    case ValueType::Text:
        switch (argument.vt) {
        case ECR_VT_EMPTY:
            value = QString();
            return true;
        case ECR_VT_I4:
            value = QString::number(argument.u.i4);
            return true;
        case ECR_VT_R8:
            if (!std::isfinite(argument.u.r8))
                return false;
            value = numberText(argument.u.r8);
            return true;
        case ECR_VT_BOOL:
            value = argument.u.b ? QStringLiteral("True") : QStringLiteral("False");
            return true;
        case ECR_VT_STR:
            value = QString::fromUtf8(argument.u.str.data, argument.u.str.size);
            return true;
        default:
            return false;
        }
    }
    return false;
}

void fillResult(const QVariant& value, ValueType type, EcrVariant& result) {
    // The old contents are overwritten without being freed. If a throw follows, the result stays
    // in this blank state.
    result = EcrVariant{};
    switch (type) {
    case ValueType::Int:
        result.vt = ECR_VT_I4;
        result.u.i4 = value.toInt();
        break;
    case ValueType::Double:
        result.vt = ECR_VT_R8;
        result.u.r8 = value.toDouble();
        break;
    case ValueType::Bool:
        result.vt = ECR_VT_BOOL;
        // True goes out as 1, unlike the -1 it counts as when an incoming Boolean becomes a
        // number.
        result.u.b = value.toBool() ? 1 : 0;
        break;
    case ValueType::Text: {
        const QByteArray utf8 = value.toString().toUtf8();
        // Counted in 32 bits; a text whose UTF-8 grew past that (invalid bytes
        // come back as three-byte replacements) fails the call.
        if (utf8.size() > std::numeric_limits<int32_t>::max())
            throw std::length_error("text too long for the interface");
        // The extra byte is for the terminating zero, which QByteArray keeps after its data and
        // memcpy copies along. The size reported leaves it out: four bytes of UTF-8 take five here
        // and are reported as 4.
        char* data = static_cast<char*>(std::malloc(static_cast<size_t>(utf8.size()) + 1));
        if (!data)
            throw std::bad_alloc();
        std::memcpy(data, utf8.constData(), static_cast<size_t>(utf8.size()) + 1);
        result.vt = ECR_VT_STR;
        result.u.str.data = data;
        result.u.str.size = static_cast<int32_t>(utf8.size());
        break;
    }
    }
}

} // namespace ecremu
