/*
 * Reaches the driver object through its dispatch table. dispIdOf turns a member name into an
 * identifier, Invoke runs it, and the result variant is converted to a QVariant and then cleared,
 * before any error is raised. The typed getters pass what get returns through the variantTo
 * functions. Copies of a reference share one identifier table; a null reference has none, so
 * dispIdOf refuses a null object before it looks there. Look-ups change that table from const
 * methods and without a lock, so copies must not be used from two threads at once.
 */
#include "core/EcrDriver.h"

#include "core/EcrError.h"
#include "core/LocaleFormat.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ecr {

namespace {

[[noreturn]] void raiseUnknownMember(const char* member) {
    throw EcrError(QStringLiteral("Драйвер ККТ не поддерживает свойство или метод \"%1\"")
                       .arg(QLatin1String(member)));
}

[[noreturn]] void raiseFailedCall(const char* member) {
    throw EcrError(
        QStringLiteral("Драйвер ККТ не выполнил обращение к \"%1\"").arg(QLatin1String(member)));
}

// A number as text in the user's format or in the C format; digit grouping is
// refused in both, so "1,500" never becomes 1500.
double textToDouble(const QString& text) {
    double value = 0;
    // The user's format goes first: under a decimal comma "1,5" is read by parseFloat, while "1.5"
    // falls through to parseCFloat. An empty text fails both and raises instead of giving 0.
    if (!parseFloat(text, value) && !parseCFloat(text, value))
        raiseNotANumber(text);
    return value;
}

} // namespace

// The identifiers the driver gave, by member name. Callers pass the same
// literal for a member again and again, so a small table by the name's
// address answers most look-ups before the name is hashed; the name is
// compared too, as the text behind an address may change.
struct EcrDriver::MemberIds {
    struct Recent {
        const char* address = nullptr;
        const std::string* name = nullptr;
        int32_t id = 0;
    };
    // The transparent hash lets byName be searched with a string_view, so a look-up builds no
    // std::string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    static constexpr size_t RecentSize = 64;

    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> byName;
    Recent recent[RecentSize];

    static size_t slotOf(const char* address) {
        // Addresses 512 bytes apart share a slot (512 / 8 = 64); the later name then takes the
        // slot over, and the earlier one is still found through byName.
        return (reinterpret_cast<uintptr_t>(address) >> 3) % RecentSize;
    }
    const int32_t* find(const char* member) {
        const Recent& slot = recent[slotOf(member)];
        // An unused slot holds a null address, and dispIdOf never passes a null member, so name is
        // dereferenced only in a filled slot.
        if (slot.address == member && *slot.name == member)
            return &slot.id;
        // The same name at another address lands here once and is then remembered under that
        // address too.
        const auto it = byName.find(std::string_view(member));
        if (it == byName.end())
            return nullptr;
        remember(member, it);
        return &it->second;
    }
    void add(const char* member, int32_t id) { remember(member, byName.emplace(member, id).first); }
    void
    remember(const char* member,
             std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>::iterator it) {
        // The slot keeps a pointer to the map's own key. It stays valid because unordered_map does
        // not move its elements on a rehash and nothing erases an entry.
        recent[slotOf(member)] = {member, &it->first, it->second};
    }
};

EcrDriver::EcrDriver(EcrDispatch* dispatch)
    : object(dispatch) {
    if (object) {
        object->lpVtbl->AddRef(object);
        memberIds = std::make_shared<MemberIds>();
    }
}

EcrDriver EcrDriver::fromVariant(const EcrVariant* variant) {
    // The type is tested before u.disp is read, as the union holds an object pointer only for that
    // type. The result takes its own reference; the variant keeps the one it has.
    if (!variant || variant->vt != ECR_VT_DISPATCH || !variant->u.disp)
        throw EcrError(QStringLiteral("Не передан объект драйвера ККТ"));
    return EcrDriver(variant->u.disp);
}

EcrDriver::EcrDriver(const EcrDriver& other)
    : object(other.object)
    , memberIds(other.memberIds) {
    if (object)
        object->lpVtbl->AddRef(object);
}

// The reference changes hands without AddRef or Release; the source is left null, so its
// destructor releases nothing.
EcrDriver::EcrDriver(EcrDriver&& other) noexcept
    : object(std::exchange(other.object, nullptr))
    , memberIds(std::move(other.memberIds)) {}

// The parameter is already a copy or a moved-in reference. After the swap it holds the old object,
// and its destruction releases that one.
EcrDriver& EcrDriver::operator=(EcrDriver other) noexcept {
    std::swap(object, other.object);
    std::swap(memberIds, other.memberIds);
    return *this;
}

EcrDriver::~EcrDriver() {
    if (object)
        object->lpVtbl->Release(object);
}

int32_t EcrDriver::dispIdOf(const char* member) const {
    // A null reference is reported like an unknown member. put and call rely on this check and use
    // object without testing it again.
    if (!object || !member)
        raiseUnknownMember(member ? member : "");
    if (const int32_t* known = memberIds->find(member))
        return *known;
    int32_t id = 0;
    if (object->lpVtbl->GetIDOfName(object, member, &id) != 0)
        raiseUnknownMember(member);
    // Only a successful answer is stored: a name the driver refused is asked for again next time.
    memberIds->add(member, id);
    return id;
}

QVariant EcrDriver::getById(int32_t dispId, const char* member) const {
    EcrVariant result{};
    // object is tested here as well, because a caller may come with an identifier and skip
    // dispIdOf.
    if (!object ||
        object->lpVtbl->Invoke(object, dispId, ECR_DISPATCH_PROPERTYGET, nullptr, &result) != 0) {
        clearEcrVariant(result);
        raiseFailedCall(member);
    }
    // The conversion copies a string result, so it must come before the clearing that frees the
    // driver's buffer.
    QVariant value = fromEcrVariant(result);
    clearEcrVariant(result);
    return value;
}

QVariant EcrDriver::get(const char* member) const {
    return getById(dispIdOf(member), member);
}

void EcrDriver::put(const char* member, const QVariant& value) const {
    const int32_t id = dispIdOf(member);
    QByteArray storage;
    // arg may point into storage, which therefore has to live until Invoke returns. It is not
    // passed to clearEcrVariant, which would free memory that the QByteArray owns.
    const EcrVariant arg = toEcrVariant(value, storage);
    EcrVariant result{};
    const int32_t failed =
        object->lpVtbl->Invoke(object, id, ECR_DISPATCH_PROPERTYPUT, &arg, &result);
    clearEcrVariant(result);
    if (failed != 0)
        raiseFailedCall(member);
}

int EcrDriver::call(const char* member) const {
    const int32_t id = dispIdOf(member);
    EcrVariant result{};
    const int32_t failed =
        object->lpVtbl->Invoke(object, id, ECR_DISPATCH_METHOD, nullptr, &result);
    // The result is taken and cleared before failed is looked at, so a refused call does not leak
    // what the driver put there.
    const QVariant value = fromEcrVariant(result);
    clearEcrVariant(result);
    if (failed != 0)
        raiseFailedCall(member);
    // A driver that gives a method no result still reports it in ResultCode.
    return value.isValid() ? variantToInt(value) : getInt("ResultCode");
}

int EcrDriver::getInt(const char* member) const {
    return variantToInt(get(member));
}
double EcrDriver::getDouble(const char* member) const {
    return variantToDouble(get(member));
}
bool EcrDriver::getBool(const char* member) const {
    return variantToBool(get(member));
}
QString EcrDriver::getText(const char* member) const {
    return variantToText(get(member));
}

void EcrDriver::raiseDeviceError() const {
    // If reading ResultDescription fails, the error of that reading is raised in its place.
    throw EcrError(getText("ResultDescription"));
}

int variantToInt(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Bool:
        // Automation's True is -1 as a number, so code that compares the result with 1 would miss
        // it.
        return value.toBool() ? -1 : 0;
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::QString:
        // Text goes through a double and is rounded, ties to even: under a decimal comma "2,5"
        // gives 2 and "3,5" gives 4.
        return roundToInt(textToDouble(value.toString()));
    default:
        return roundToInt(value.toDouble());
    }
}

double variantToDouble(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QString:
        return textToDouble(value.toString());
    default:
        return value.toDouble();
    }
}

// A text is first tried as the word true or false, then as a number: "-1" is true, "0" is false,
// and any other word raises the conversion error.
bool variantToBool(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return textToDouble(text) != 0;
    }
    return variantToDouble(value) != 0;
}

QString variantToText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        // QVariant's own conversion would write a decimal point; floatToText uses the user's
        // separator.
        return floatToText(value.toDouble());
    default:
        return value.toString();
    }
}

QVariant fromEcrVariant(const EcrVariant& value) {
    switch (value.vt) {
    case ECR_VT_I4:
        return value.u.i4;
    case ECR_VT_R8:
        return value.u.r8;
    case ECR_VT_BOOL:
        return value.u.b != 0;
    case ECR_VT_STR:
        return value.u.str.data ? QString::fromUtf8(value.u.str.data, value.u.str.size) : QString();
    // Types not listed above become an invalid QVariant, which reads as 0, false or an empty text,
    // and which call treats as no result.
    default:
        return {};
    }
}

EcrVariant toEcrVariant(const QVariant& value, QByteArray& storage) {
    EcrVariant v{};
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        v.vt = ECR_VT_EMPTY;
        break;
    case QMetaType::Bool:
        v.vt = ECR_VT_BOOL;
        v.u.b = value.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        v.vt = ECR_VT_I4;
        v.u.i4 = value.toInt();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // 64-bit integers travel as doubles because the integer type here has 32 bits; they stay
        // exact up to 2^53.
        v.vt = ECR_VT_R8;
        v.u.r8 = value.toDouble();
        break;
    default:
        storage = value.toString().toUtf8();
        v.vt = ECR_VT_STR;
        v.u.str.data = storage.data();
        // The size counts UTF-8 bytes, not characters: a Cyrillic letter counts as two.
        v.u.str.size = static_cast<int32_t>(storage.size());
        break;
    }
    return v;
}

void clearEcrVariant(EcrVariant& value) {
    if (value.vt == ECR_VT_STR)
        std::free(value.u.str.data);
    else if (value.vt == ECR_VT_DISPATCH && value.u.disp)
        value.u.disp->lpVtbl->Release(value.u.disp);
    // The reset drops the released pointer, so clearing the same variant again does not free it
    // twice.
    value = EcrVariant{};
}

} // namespace ecr
