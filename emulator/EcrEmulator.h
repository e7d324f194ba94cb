#pragma once

// The register emulator's C++ face. The wizard never sees it: it talks to
// the emulator through EcrDispatch only. Tests use this interface to look
// at what reached the driver and to make it answer with chosen result codes.
//
// How the emulated register answers (codes in ResultCodes.h):
// - every method's result is also in ResultCode; ResultDescription is
//   "Ошибок нет" after a success, else a Russian text of the failure;
//   BadParamDescription names the refused parameter ("Value: допустимо от 0
//   до 255") and is emptied by the next method call;
// - selector properties keep what was put into them; methods only set their
//   outputs (Value, Caption, MaxCaptionLength, Count, PictureNumber, ...);
// - a purpose or table field the model lacks answers NotSupportedCode; a
//   value outside its range, a text longer than MaxCaptionLength or with a
//   character Windows-1251 lacks is refused and the setting keeps its value;
// - texts cross the interface as UTF-8; line codes of header markers carry
//   their numbers as Windows-1251 characters;
// - Invoke fails (non-zero) only for an unknown dispatch identifier, flags
//   that do not fit the member, a put into a read-only property, or a value
//   that does not convert to the property's type; such a call is not logged.
// - pictures go out as report type 21 (BeginReport, GetRecord until -17,
//   EndReport) and come in as record type 3 (BeginAdd, SetRecord, EndAdd).
//   A picture whose import is cut short (EndAdd answers -27, or only
//   ClearOutput follows) stays in the array added incompletely
//   (PictureState 1): it does not print (-27), and its report gives the
//   header and the rows that arrived, so exporting every picture still works
//   and importing the export puts the same incomplete picture back.
//   DeleteLastPicture while an import is open answers -24;
// - with a state file, every change is stored at once; a change that cannot
//   be stored answers -28 and is not kept, like a refused write. The driver
//   holds its state file for its whole life: a second one on it is refused;
// - a print whose tape file cannot be written answers -29 and prints nothing;
// - AddPictureFromFile reads only a regular file (64 MiB at most): a FIFO or
//   a device answers -19 at once;
// - the log keeps the last 100000 accesses, the oldest making room for the
//   newest; the tape keeps the last 100000 lines (older halves dropped).

#include "ecrwizard/ecr_dispatch.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace ecrtape {
struct TapeItem;
}

namespace ecremu {

struct Options {
    int model = 57;
    QString statePath; // empty: the state lives in memory only
    QString tapePath;  // empty: the tape is kept in memory only
    int latencyMs = 0; // added to every method call
};

// Parses "key=value;key=value" (keys: model, state, tape, latency_ms) as
// ecr_driver_create takes it: "\;" is a ';' and "\\" a '\' inside a value,
// spaces around keys and values are ignored. Returns false and sets error for
// an unknown key or a bad value.
bool parseOptions(const QString& args, Options& options, QString& error);

// One member access as the driver saw it.
struct CallRecord {
    enum Kind { Get, Put, Method };
    Kind kind;
    QString member; // as the emulator spells it ("ValuePurpose")
    QVariant value; // Put: the value written; Get: the value answered; Method: the result code
};

// A picture of the register's picture array as the test interface shows it.
struct PictureInfo {
    int width = 0;
    int height = 0;
    bool complete = false;
    QByteArray bits; // rows of (width + 7) / 8 bytes, most significant bit leftmost, 1 = black
};

class EmulatorState;

class Emulator {
public:
    // Creates an emulator; throws std::runtime_error (with a readable
    // message naming the file) when the state file cannot be used: another
    // driver holds it, it is not a regular file, it is too large, its folder
    // is missing, or what it holds is not a state the register could have.
    explicit Emulator(const Options& options = {});
    // Asserts (debug builds) that no reference to dispatch() is left, unless
    // the emulator deletes itself on its last release.
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // The emulator's dispatch object, borrowed: the reference count is not
    // changed. An Emulator made by a test is owned by the test; one made by
    // ecr_driver_create deletes itself when its last reference is released.
    EcrDispatch* dispatch();
    uint32_t refCount() const;
    // Makes the emulator delete itself when its reference count drops to 0.
    void deleteOnLastRelease();

    // --- test interface ---------------------------------------------------
    const QList<CallRecord>& log() const;
    // The log as lines: "put ValuePurpose=11", "get Value=5", "call GetValue=0".
    QStringList logLines() const;
    void clearLog();

    // Every call of the method answers code from now on (0 removes it).
    // Both throw std::invalid_argument for a name that is not a method.
    void injectResult(const QString& method, int code);
    // The method answers code while ValuePurpose / CaptionPurpose (for
    // GetValue/SetValue, GetCaption/SetCaption) equals purpose.
    void injectPurposeResult(const QString& method, int purpose, int code);
    void clearInjections();

    bool hasValue(int purpose) const;
    double value(int purpose) const;
    void setValue(int purpose, double value);
    bool hasCaption(int purpose) const;
    QString caption(int purpose) const;
    void setCaption(int purpose, const QString& text);

    // What the virtual receipt tape holds, one printed line an entry.
    QStringList tape() const;
    // The printed items, whole, as the tape file holds them.
    QList<ecrtape::TapeItem> tapeItems() const;

    // The register mode set by the last successful SetMode (0 after ResetMode).
    int mode() const;
    QList<PictureInfo> pictures() const;
    // The data of each barcode of the barcode array, in order.
    QStringList barcodes() const;

private:
    std::unique_ptr<EmulatorState> d;
};

} // namespace ecremu
