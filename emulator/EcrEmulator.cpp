/*
 * Parses the driver's argument string and gives tests their view of a running emulator. Apart from
 * the parser, the functions work on the one EmulatorState that the constructor creates, which also
 * contains the dispatch object lent to callers. Readers of the log, tape and arrays take what the
 * state holds at that moment, while setters and injections change the state directly, without
 * passing through the dispatch interface.
 */
#include "EcrEmulator.h"

#include "EmulatorState.h"
#include "MemberTable.h"

#include <QtGlobal>

#include <stdexcept>

namespace ecremu {

namespace {

// The pairs of "key=value;key=value", split at each ';' that is not escaped;
// "\;" and "\\" stand for ';' and '\', any other backslash for itself.
QStringList splitPairs(const QString& args) {
    // Starting with one empty piece means last() is valid from the first character on. "a=1;;b=2"
    // gives "a=1", "" and "b=2".
    QStringList pairs(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QChar c = args[i];
        // A backslash that ends the string has no partner and stays as it is. "state=a\;b" is one
        // pair with the value "a;b".
        const bool escape = c == QLatin1Char('\\') && i + 1 < args.size() &&
                            (args[i + 1] == QLatin1Char(';') || args[i + 1] == QLatin1Char('\\'));
        if (escape)
            pairs.last() += args[++i];
        else if (c == QLatin1Char(';'))
            pairs.append(QString());
        else
            pairs.last() += c;
    }
    return pairs;
}

} // namespace

bool parseOptions(const QString& args, Options& options, QString& error) {
    // Options are collected here and copied out only at the end, so a refused string leaves the
    // caller's options untouched. A key given twice keeps its last value.
    Options parsed;
    for (const QString& pair : splitPairs(args)) {
        // Blank pieces are skipped, so an empty string or a trailing ';' is accepted and leaves
        // the defaults.
        if (pair.trimmed().isEmpty())
            continue;
        // Only the first '=' separates: "state=a=b" has the value "a=b". Without one, equals is -1
        // and left(-1) returns the whole piece, so the error message can still name the key.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = pair.left(equals).trimmed();
        const QString value = equals < 0 ? QString() : pair.mid(equals + 1).trimmed();
        bool ok = true;
        if (key == QLatin1String("model")) {
            parsed.model = value.toInt(&ok);
            ok = ok && parsed.model >= 0;
        } else if (key == QLatin1String("latency_ms")) {
            parsed.latencyMs = value.toInt(&ok);
            ok = ok && parsed.latencyMs >= 0 && parsed.latencyMs <= 60000;
        } else if (key == QLatin1String("state")) {
            parsed.statePath = value;
            ok = !value.isEmpty();
        } else if (key == QLatin1String("tape")) {
            parsed.tapePath = value;
            ok = !value.isEmpty();
        } else {
            error =
                QStringLiteral("unknown argument \"%1\" (known: model, state, tape, latency_ms)")
                    .arg(key);
            return false;
        }
        if (!ok || equals < 0) {
            error = QStringLiteral("bad value \"%1\" for \"%2\"").arg(value, key);
            return false;
        }
    }
    options = parsed;
    return true;
}

Emulator::Emulator(const Options& options)
    : d(std::make_unique<EmulatorState>(this, options)) {}

Emulator::~Emulator() {
    // A test-owned emulator must outlive every reference to its dispatch
    // object; a driver still holding one would call into freed memory.
    Q_ASSERT_X(d->references == 0 || d->deleteWhenReleased, "ecremu::Emulator::~Emulator",
               "destroyed while its dispatch object still has references; release every "
               "EcrDriver made from dispatch() first");
}

// The pointer leads into d and is valid only as long as this Emulator lives.
EcrDispatch* Emulator::dispatch() {
    return &d->dispatch.base;
}

uint32_t Emulator::refCount() const {
    return d->references;
}

void Emulator::deleteOnLastRelease() {
    d->deleteWhenReleased = true;
}

const QList<CallRecord>& Emulator::log() const {
    return d->orderedLog();
}

QStringList Emulator::logLines() const {
    // Indexed by CallRecord::Kind, so the order must stay that of the enum: Get, Put, Method.
    static const char* const verbs[] = {"get", "put", "call"};
    QStringList lines;
    const QList<CallRecord>& log = d->orderedLog();
    lines.reserve(log.size());
    for (const CallRecord& record : log) {
        lines.append(
            QStringLiteral("%1 %2=%3")
                .arg(QLatin1String(verbs[record.kind]), record.member, record.value.toString()));
    }
    return lines;
}

void Emulator::clearLog() {
    d->clearLog();
}

namespace {

// Throws before either injection map is touched, so a misspelt name fails the test at once instead
// of leaving an injection that matches no call.
Member methodNamed(const QString& method) {
    Member member{};
    if (!findMethod(method, member))
        throw std::invalid_argument(
            QStringLiteral("the emulator has no method \"%1\"").arg(method).toStdString());
    return member;
}

} // namespace

// As 0 removes the entry, a forced success cannot be injected.
void Emulator::injectResult(const QString& method, int code) {
    const Member member = methodNamed(method);
    if (code == 0)
        d->methodInjections.remove(index(member));
    else
        d->methodInjections.insert(index(member), code);
}

void Emulator::injectPurposeResult(const QString& method, int purpose, int code) {
    const Member member = methodNamed(method);
    // The key joins method and purpose: a code for GetValue with purpose 11 affects neither
    // purpose 12 nor SetValue.
    const auto key = qMakePair(index(member), purpose);
    if (code == 0)
        d->purposeInjections.remove(key);
    else
        d->purposeInjections.insert(key, code);
}

void Emulator::clearInjections() {
    d->methodInjections.clear();
    d->purposeInjections.clear();
}

bool Emulator::hasValue(int purpose) const {
    return d->values.contains(purpose);
}

// Answers 0 for an unknown purpose too; hasValue tells that from a stored 0.
double Emulator::value(int purpose) const {
    const auto it = d->values.constFind(purpose);
    return it == d->values.constEnd() ? 0 : it->value;
}

// Changes only a purpose that already exists and silently ignores others, so it cannot add one.
// The value is written without a range check.
void Emulator::setValue(int purpose, double value) {
    const auto it = d->values.find(purpose);
    if (it != d->values.end())
        it->value = value;
}

bool Emulator::hasCaption(int purpose) const {
    return d->captions.contains(purpose);
}

QString Emulator::caption(int purpose) const {
    const auto it = d->captions.constFind(purpose);
    return it == d->captions.constEnd() ? QString() : it->text;
}

// Like setValue, ignores an unknown purpose; neither the length nor the characters of the text are
// checked here.
void Emulator::setCaption(int purpose, const QString& text) {
    const auto it = d->captions.find(purpose);
    if (it != d->captions.end())
        it->text = text;
}

QStringList Emulator::tape() const {
    return d->tape.lines();
}

QList<ecrtape::TapeItem> Emulator::tapeItems() const {
    return d->tape.items();
}

int Emulator::mode() const {
    return d->currentMode();
}

QList<PictureInfo> Emulator::pictures() const {
    QList<PictureInfo> result;
    for (const Picture& picture : d->pictures.all())
        result.append({picture.width, picture.height, picture.complete, picture.bits});
    return result;
}

QStringList Emulator::barcodes() const {
    QStringList result;
    for (const Barcode& barcode : d->barcodes.all())
        result.append(barcode.data);
    return result;
}

} // namespace ecremu
