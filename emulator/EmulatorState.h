#pragma once

// The emulated register behind the dispatch object: its identity, settings,
// arrays, modes, the selector and result properties, and the tape. The
// Emulator class is its C++ face; the dispatch functions are its binary one.

#include "BarcodeArray.h"
#include "EcrEmulator.h"
#include "MemberTable.h"
#include "PictureArray.h"
#include "SettingsCatalog.h"
#include "StateFile.h"
#include "VirtualTape.h"

#include <QHash>
#include <QVariant>

#include <array>
#include <memory>
#include <utility>

namespace ecremu {

struct ValueEntry {
    ValueSetting setting;
    double value;
    int textLength; // what MaxCaptionLength answers after reading it
};

struct CaptionEntry {
    CaptionSetting setting;
    QString text;
};

// A field of the device table as GetSettings and SetSettings select it.
struct FieldAddress {
    int table;
    int row;
    int field;
    friend bool operator==(const FieldAddress&, const FieldAddress&) = default;
};

inline size_t qHash(const FieldAddress& address, size_t seed = 0) {
    return qHashMulti(seed, address.table, address.row, address.field);
}

struct TableFieldEntry {
    TableFieldSetting setting;
    QString text;
};

class EmulatorState {
public:
    EmulatorState(Emulator* owner, const Options& options);

    // The dispatch object; its first member is the interface's object.
    struct Dispatch {
        EcrDispatch base;
        EmulatorState* state;
    };

    // --- the binary interface ---------------------------------------------
    uint32_t addRef() { return ++references; }
    uint32_t release();
    int32_t invoke(Member member, uint16_t flags, const EcrVariant* argument, EcrVariant* result);

    int currentMode() const { return mode; }

    Dispatch dispatch;
    Emulator* owner;
    uint32_t references = 0;
    bool deleteWhenReleased = false;

    Options options;
    std::unique_ptr<StateFile> stateFile; // null: the state lives in memory only
    ModelProfile profile;
    QHash<int, ValueEntry> values;
    QHash<int, CaptionEntry> captions;
    QHash<FieldAddress, TableFieldEntry> tableFields;
    PictureArray pictures;
    BarcodeArray barcodes;
    VirtualTape tape;

    // The last logLimit accesses. When full it is a ring, oldest at logStart;
    // the reader puts it back in order (log() and clearLog() of Emulator).
    mutable QList<CallRecord> log;
    mutable qsizetype logStart = 0;
    const QList<CallRecord>& orderedLog() const;
    void clearLog();
    QHash<int, int> methodInjections;              // method -> code
    QHash<QPair<int, int>, int> purposeInjections; // (method, purpose) -> code

private:
    QVariant readProperty(Member member) const;
    using Handler = int (EmulatorState::*)();
    static Handler handlerFor(Member method);
    int run(Member member);
    int injectedResult(Member member) const;
    void finishMethod(int code);
    void appendLog(CallRecord::Kind kind, Member member, const QVariant& value);

    int property(Member member) const { return properties[index(member)].toInt(); }
    FieldAddress selectedField() const {
        return {property(Member::Table), property(Member::Row), property(Member::Field)};
    }
    QString text(Member member) const { return properties[index(member)].toString(); }
    void setSlot(Member member, QVariant value) { properties[index(member)] = std::move(value); }
    // Stores the state file after a change; a failed store is a device error.
    int changed(int code = 0);
    // Puts value into slot and stores the state; when the store fails the slot
    // keeps its old value, as after any refused write.
    template <typename T> int store(T& slot, const T& value) {
        if (slot == value)
            return 0;
        const T old = std::exchange(slot, value);
        const int code = changed();
        if (code != 0)
            slot = old;
        return code;
    }
    // Stores a changed array; when the store fails the array is put back.
    template <typename Array> int storeArray(Array& array, const Array& before) {
        const int code = changed();
        if (code != 0)
            array = before;
        return code;
    }
    int refuse(int code, const QString& badParameter);

    // Methods, grouped as the driver's families.
    int setMode();
    int resetMode();
    int getValue();
    int setValue();
    int getCaption();
    int setCaption();
    int getSettings();
    int setSettings();
    int clearPictureArray();
    int deleteLastPicture();
    int addPictureFromFile();
    int getStatusPicture();
    int getStatusPictureArray();
    int printPicture();
    int printBarcode();
    int clearBarcodeArray();
    int deleteBarcode();
    int getBarcodeArrayState();
    int beginReport();
    int getRecord();
    int endReport();
    int beginAdd();
    int setRecord();
    int endAdd();
    int clearOutput();
    int printHeader() { return printHeaderLines(true); }
    int printFooter() { return printHeaderLines(false); }
    int printString();

    const Picture* selectedPicture();
    int printHeaderLines(bool header);
    // Prints on the tape; PrinterError when the tape file cannot be written.
    int printLines(const QStringList& lines);
    int printItems(const QList<TapePrint>& prints);
    QList<TapePrint> headerLine(const QString& code) const;
    // An item on this register's paper.
    ecrtape::TapeItem paperItem(ecrtape::ItemKind kind) const;
    TapePrint picturePrint(const Picture& picture, int number, int alignment, int margin) const;
    TapePrint barcodePrint(const Barcode& barcode, int number) const;
    // Whether the register cuts after the header or the trailer it printed.
    bool cutsAfter(bool header) const;

    std::array<QVariant, memberCount> properties;
    int mode = 0;
    QStringList report;        // the records of the open report
    qsizetype reportNext = -1; // -1: no report open
};

} // namespace ecremu
