/*
 * Serves the emulated register through a table of C functions: a caller turns a name into an id,
 * then invokes that id to read or write a property slot or to run a method. Methods get no
 * arguments; they take their inputs from the slots and leave their outputs there, so the caller
 * must set properties before the call and read them after it. run() answers with an injected code
 * or the handler's own, and finishMethod() puts it in the result slots. Accepted accesses go to a
 * bounded log, and changed settings go to the state file when there is one.
 */
#include "EmulatorState.h"

#include "ResultCodes.h"
#include "StateFile.h"
#include "VariantCoercion.h"

#include <QDateTime>

#include <QThread>
#include <algorithm>

#include <cmath>
#include <cstdio>
#include <iterator>

namespace ecremu {

namespace {

// The log serves tests; a long-running host must not grow it without end.
constexpr qsizetype logLimit = 100000;

// The longer of the two limits as printed, with sign, point and decimals counted. For -10 to 5
// with 2 decimals, "-10.00" has 6 characters and "5.00" has 4, so the answer is 6.
int textLengthOf(const ValueSetting& setting) {
    const auto length = [&](double number) {
        return static_cast<int>(QString::number(number, 'f', setting.decimals).size());
    };
    return std::max(length(setting.minimum), length(setting.maximum));
}

// The cast relies on base being the first member of Dispatch, so that both share one address.
// Moving base would make state read from the wrong place.
uint32_t dispatchAddRef(EcrDispatch* self) {
    return reinterpret_cast<EmulatorState::Dispatch*>(self)->state->addRef();
}

uint32_t dispatchRelease(EcrDispatch* self) {
    return reinterpret_cast<EmulatorState::Dispatch*>(self)->state->release();
}

// Ids are the member index plus one, so 0 is no valid id; dispatchInvoke() subtracts the one
// again.
int32_t dispatchGetIDOfName(EcrDispatch*, const char* name, int32_t* dispid) {
    Member member{};
    if (!dispid || !findMember(name, member))
        return 1;
    *dispid = index(member) + 1;
    return 0;
}

int32_t dispatchInvoke(EcrDispatch* self, int32_t dispid, uint16_t flags, const EcrVariant* arg,
                       EcrVariant* result) {
    // Checked before the cast: ids 1 to memberCount become indexes 0 to memberCount - 1, which
    // keeps later lookups in the property array within bounds.
    if (dispid < 1 || dispid > memberCount)
        return 1;
    try {
        return reinterpret_cast<EmulatorState::Dispatch*>(self)->state->invoke(
            static_cast<Member>(dispid - 1), flags, arg, result);
    } catch (...) {
        // Nothing may leave a C function; the call failed as a whole.
        return 1;
    }
}

constexpr EcrDispatchVtbl dispatchTable = {dispatchAddRef, dispatchRelease, dispatchGetIDOfName,
                                           dispatchInvoke};

QVariant defaultOf(ValueType type) {
    switch (type) {
    case ValueType::Int:
        return 0;
    case ValueType::Double:
        return 0.0;
    case ValueType::Bool:
        return false;
    case ValueType::Text:
        return QString();
    }
    return {};
}

} // namespace

EmulatorState::EmulatorState(Emulator* emulator, const Options& givenOptions)
    : dispatch{{&dispatchTable}, this}
    , owner(emulator)
    , options(givenOptions)
    , profile(profileForModel(givenOptions.model))
    , tape(givenOptions.tapePath) {
    for (const ValueSetting& setting : profile.values)
        values.insert(setting.purpose, {setting, setting.defaultValue, textLengthOf(setting)});
    for (const CaptionSetting& setting : profile.captions)
        captions.insert(setting.purpose, {setting, setting.defaultText});
    for (const TableFieldSetting& setting : profile.tableFields)
        tableFields.insert({setting.table, setting.row, setting.field},
                           {setting, setting.defaultText});

    // Gives each slot a value of its declared type. This must come before the setSlot() calls
    // below, which it would otherwise undo.
    for (int i = 0; i < memberCount; ++i)
        properties[i] = defaultOf(memberInfo(static_cast<Member>(i)).type);
    setSlot(Member::Model, options.model);
    setSlot(Member::SerialNumber, profile.serialNumber);
    setSlot(Member::ROMVersion, profile.romVersion);
    setSlot(Member::UDescription, profile.description);
    setSlot(Member::UBuild, profile.build);
    setSlot(Member::UCodePage, profile.codePage);
    setSlot(Member::CharLineLength, profile.charLineLength);
    setSlot(Member::PixelLineLength, profile.pixelLineLength);
    // Barcode and picture parameters start where the service dialogs start.
    setSlot(Member::Scale, 100.0);
    setSlot(Member::BarcodeRows, 3);
    setSlot(Member::BarcodeColumns, 1);
    setSlot(Member::BarcodeProportions, 3);
    setSlot(Member::BarcodePixelProportions, 300);
    setSlot(Member::PictureState, 2);
    setSlot(Member::ResultDescription, describeResult(Code::Ok));

    // Loaded after the tables are filled: run earlier, the inserts above would replace entries it
    // had restored. Without a path stateFile stays null, and changed() then reports success
    // without saving.
    if (!options.statePath.isEmpty()) {
        stateFile = std::make_unique<StateFile>(options.statePath);
        stateFile->load(*this);
    }
}

// A release at zero stays at zero instead of wrapping around. The count is copied to left because
// references is gone once the owner is deleted.
uint32_t EmulatorState::release() {
    const uint32_t left = references > 0 ? --references : 0;
    if (left == 0 && deleteWhenReleased)
        delete owner; // destroys this state too
    return left;
}

// The return value tells only whether the call was accepted: 0 yes, 1 no. A method that fails
// still returns 0 here, with its own code in result and in ResultCode.
int32_t EmulatorState::invoke(Member member, uint16_t flags, const EcrVariant* argument,
                              EcrVariant* result) {
    const MemberInfo& info = memberInfo(member);
    if (info.isMethod) {
        // A method may be called with the method flag or the get flag, but not when the put flag
        // is also set.
        if ((flags & (ECR_DISPATCH_METHOD | ECR_DISPATCH_PROPERTYGET)) == 0 ||
            (flags & ECR_DISPATCH_PROPERTYPUT) != 0)
            return 1;
        const int code = run(member);
        if (result) {
            result->vt = ECR_VT_I4;
            result->u.i4 = code;
        }
        return 0;
    }
    // Put is tested before get, so a call with both flags is a write.
    if (flags & ECR_DISPATCH_PROPERTYPUT) {
        QVariant value;
        if (!info.writable || !argument || !coerceArgument(*argument, info.type, value))
            return 1;
        // Logged before the slot is set, because std::move leaves value without its content.
        appendLog(CallRecord::Put, member, value);
        setSlot(member, std::move(value));
        return 0;
    }
    if ((flags & ECR_DISPATCH_PROPERTYGET) == 0)
        return 1;
    // Read once, so that the caller and the log get the same value even for the clock members.
    const QVariant value = readProperty(member);
    if (result)
        fillResult(value, info.type, *result);
    appendLog(CallRecord::Get, member, value);
    return 0;
}

// The date and time members come from the system clock at each read, not from their slots.
// Separate reads can straddle a change: Hour at 10:59:59 and Minute a second later give 10 and 0.
QVariant EmulatorState::readProperty(Member member) const {
    switch (member) {
    case Member::Day:
        return QDate::currentDate().day();
    case Member::Month:
        return QDate::currentDate().month();
    case Member::Year:
        return QDate::currentDate().year();
    case Member::Hour:
        return QTime::currentTime().hour();
    case Member::Minute:
        return QTime::currentTime().minute();
    case Member::Second:
        return QTime::currentTime().second();
    default:
        return properties[index(member)];
    }
}

void EmulatorState::appendLog(CallRecord::Kind kind, Member member, const QVariant& value) {
    if (log.size() < logLimit) {
        log.append(CallRecord{kind, memberName(member), value});
        return;
    }
    // Full: the newest takes the oldest's place.
    log[logStart] = CallRecord{kind, memberName(member), value};
    // Moves on to the record that is now the oldest; after the last place, logLimit - 1, it
    // returns to 0.
    logStart = (logStart + 1) % logLimit;
}

// Rotates the full ring in place: with logStart 2, the records f g c d e become c d e f g.
// Resetting logStart to 0 keeps the next append replacing the oldest record, now at the front.
const QList<CallRecord>& EmulatorState::orderedLog() const {
    if (logStart != 0) {
        std::rotate(log.begin(), log.begin() + logStart, log.end());
        logStart = 0;
    }
    return log;
}

// logStart must be reset with the list. Left at 500 with three new records, it would make
// orderedLog() rotate around a position past the end.
void EmulatorState::clearLog() {
    log.clear();
    logStart = 0;
}

// An injection for a method and purpose wins over one for the whole method. One set to 0 also
// wins, so that purpose reaches its real handler while the method's others fail.
int EmulatorState::injectedResult(Member member) const {
    if (!purposeInjections.isEmpty()) {
        int purpose = -1;
        if (member == Member::GetValue || member == Member::SetValue)
            purpose = property(Member::ValuePurpose);
        else if (member == Member::GetCaption || member == Member::SetCaption)
            purpose = property(Member::CaptionPurpose);
        const auto it = purposeInjections.constFind(qMakePair(index(member), purpose));
        if (purpose >= 0 && it != purposeInjections.constEnd())
            return *it;
    }
    // 0 means nothing is injected, and run() then calls the handler.
    return methodInjections.value(index(member), 0);
}

EmulatorState::Handler EmulatorState::handlerFor(Member method) {
    struct Entry {
        Member method;
        Handler handler;
    };
    static constexpr Entry handlers[] = {
        {Member::SetMode, &EmulatorState::setMode},
        {Member::ResetMode, &EmulatorState::resetMode},
        {Member::GetValue, &EmulatorState::getValue},
        {Member::SetValue, &EmulatorState::setValue},
        {Member::GetCaption, &EmulatorState::getCaption},
        {Member::SetCaption, &EmulatorState::setCaption},
        {Member::GetSettings, &EmulatorState::getSettings},
        {Member::SetSettings, &EmulatorState::setSettings},
        {Member::ClearPictureArray, &EmulatorState::clearPictureArray},
        {Member::DeleteLastPicture, &EmulatorState::deleteLastPicture},
        {Member::AddPictureFromFile, &EmulatorState::addPictureFromFile},
        {Member::GetStatusPicture, &EmulatorState::getStatusPicture},
        {Member::GetStatusPictureArray, &EmulatorState::getStatusPictureArray},
        {Member::PrintPicture, &EmulatorState::printPicture},
        {Member::PrintBarcode, &EmulatorState::printBarcode},
        {Member::ClearBarcodeArray, &EmulatorState::clearBarcodeArray},
        {Member::DeleteBarcode, &EmulatorState::deleteBarcode},
        {Member::GetBarcodeArrayState, &EmulatorState::getBarcodeArrayState},
        {Member::BeginReport, &EmulatorState::beginReport},
        {Member::GetRecord, &EmulatorState::getRecord},
        {Member::EndReport, &EmulatorState::endReport},
        {Member::BeginAdd, &EmulatorState::beginAdd},
        {Member::SetRecord, &EmulatorState::setRecord},
        {Member::EndAdd, &EmulatorState::endAdd},
        {Member::ClearOutput, &EmulatorState::clearOutput},
        {Member::PrintHeader, &EmulatorState::printHeader},
        {Member::PrintFooter, &EmulatorState::printFooter},
        {Member::PrintString, &EmulatorState::printString},
    };
    // Indexed by the method's place in the member table.
    static_assert(std::size(handlers) == memberCount - firstMethod);
    // The size check alone would accept two swapped rows, and each method would then run the
    // other's handler. This stops the build instead, so a new method needs its row at the same
    // place as in the member table.
    static_assert([] {
        for (std::size_t i = 0; i < std::size(handlers); ++i) {
            if (index(handlers[i].method) != firstMethod + int(i))
                return false;
        }
        return true;
    }());
    // Valid for methods only: a property's index lies below firstMethod. invoke() ensures this by
    // testing isMethod before run().
    return handlers[index(method) - firstMethod].handler;
}

int EmulatorState::run(Member member) {
    if (options.latencyMs > 0)
        QThread::msleep(static_cast<unsigned long>(options.latencyMs));
    // Cleared before the handler runs, so that a refusal's text does not outlive the call it
    // belongs to.
    if (!properties[index(Member::BadParamDescription)].toString().isEmpty())
        setSlot(Member::BadParamDescription, QString());
    // A nonzero injected code replaces the handler altogether: nothing is printed, stored or read,
    // yet the code is recorded and logged like a real one.
    int code =
        methodInjections.isEmpty() && purposeInjections.isEmpty() ? 0 : injectedResult(member);
    if (code == 0)
        code = (this->*handlerFor(member))();
    finishMethod(code);
    appendLog(CallRecord::Method, member, code);
    return code;
}

// Ok after Ok leaves both slots alone, as the description already fits; the constructor set it for
// the first call. Other codes are described anew each time.
void EmulatorState::finishMethod(int code) {
    static const QString noErrors = describeResult(Code::Ok);
    if (property(Member::ResultCode) == code && code == Code::Ok)
        return;
    setSlot(Member::ResultCode, code);
    setSlot(Member::ResultDescription, code == Code::Ok ? noErrors : describeResult(code));
}

// Returns the given code unless the save fails. store() and storeArray() take a nonzero answer as
// the sign to put the old content back, so memory does not keep a change that was reported as
// failed.
int EmulatorState::changed(int code) {
    if (!stateFile)
        return code;
    QString error;
    if (stateFile->save(*this, error))
        return code;
    std::fprintf(stderr, "ecremu: cannot write the state file %s: %s\n",
                 qPrintable(options.statePath), qPrintable(error));
    return Code::StorageError;
}

// Hands the code back so a handler can refuse and return in one statement.
int EmulatorState::refuse(int code, const QString& badParameter) {
    setSlot(Member::BadParamDescription, badParameter);
    return code;
}

} // namespace ecremu
