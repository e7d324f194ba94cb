/*
 * Keeps an emulated register's settings, pictures and barcodes in one JSON file that is held from
 * construction on. Construction resolves the path, checks what is there, takes the lock and then
 * the file itself, and throws if a step fails, so an existing object already owns its file.
 * Loading first judges the file as a whole (JSON, raw control characters, version, model), then
 * checks each section's entries and writes them straight into the state; a refusal midway leaves
 * the earlier ones applied. Saving builds the same sections from the state and replaces the file.
 */
#include "StateFile.h"

#include "EmulatorState.h"
#include "SettingChecks.h"
#include "VariantCoercion.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ecremu {

namespace {

// Loading accepts exactly this number, so raising it makes every file written before unreadable
// unless load learns to convert them.
constexpr int stateVersion = 1;

// Loading and saving share these names. Renaming a section's key makes that section of an existing
// file look absent, and it is then skipped without a message.
const QString keyVersion = QStringLiteral("version");
const QString keyModel = QStringLiteral("model");
const QString keyValues = QStringLiteral("values");
const QString keyCaptions = QStringLiteral("captions");
const QString keyTableFields = QStringLiteral("tableFields");
const QString keyPictures = QStringLiteral("pictures");
const QString keyBarcodes = QStringLiteral("barcodes");

// Callers rely on this not returning: they go on to use the value just checked, with no return of
// their own.
[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw std::runtime_error(QStringLiteral("emulator state file %1 cannot be used: %2")
                                 .arg(path, reason)
                                 .toStdString());
}

// Table 2, row 1, field 3 gives "2.1.3". Saving writes this text and loading compares against it,
// so both must go through here.
QString fieldKeyText(const TableFieldSetting& field) {
    return QStringLiteral("%1.%2.%3").arg(field.table).arg(field.row).arg(field.field);
}

// A purpose key as the emulator writes it: no sign, spaces or leading zeros.
bool purposeKey(const QString& key, int& purpose) {
    // The number is printed back and compared: "07" parses as 7 but prints as "7", so it is
    // refused. Otherwise two different keys could name the same purpose.
    bool ok = false;
    purpose = key.toInt(&ok);
    return ok && QString::number(purpose) == key;
}

// "1.2" fails on the count of parts and "1..3" on its empty middle part. The parsed number itself
// is not used, only the form counts.
bool fieldKey(const QString& key) {
    const QStringList parts = key.split(QLatin1Char('.'));
    int number = 0;
    return parts.size() == 3 && std::all_of(parts.begin(), parts.end(), [&](const QString& part) {
               return purposeKey(part, number);
           });
}

// Settings the model does not have are left out: they belong to another
// catalogue and mean nothing to this register.
void loadValues(const QString& path, const QJsonObject& object, EmulatorState& state) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        int purpose = 0;
        if (!purposeKey(it.key(), purpose) || !it.value().isDouble())
            refuse(path, QStringLiteral("value \"%1\" is not a number by purpose").arg(it.key()));
        const auto entry = state.values.find(purpose);
        if (entry == state.values.end())
            continue;
        const double value = it.value().toDouble();
        QString bad;
        // A value that keptValue would change is refused, not quietly adjusted, so what the state
        // receives is exactly what the file says.
        if (keptValue(entry->setting, value) != value)
            bad = QStringLiteral("more decimal places than %1").arg(entry->setting.decimals);
        else
            checkValue(entry->setting, value, bad);
        // The verdict is read from bad, not from checkValue's result: an empty reason means the
        // value is accepted.
        if (!bad.isEmpty())
            refuse(path, QStringLiteral("value %1 = %2 is not one the register keeps (%3)")
                             .arg(it.key(), numberText(value), bad));
        entry->value = value;
    }
}

void loadCaptions(const QString& path, const QJsonObject& object, EmulatorState& state) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        int purpose = 0;
        if (!purposeKey(it.key(), purpose) || !it.value().isString())
            refuse(path, QStringLiteral("caption \"%1\" is not a text by purpose").arg(it.key()));
        const auto entry = state.captions.find(purpose);
        if (entry == state.captions.end())
            continue;
        QString bad;
        // A true result means the caption is refused, with the reason in bad; checkField below
        // works the same way.
        if (checkCaption(entry->setting, it.value().toString(), bad))
            refuse(
                path,
                QStringLiteral("caption %1 is not one the register keeps (%2)").arg(it.key(), bad));
        entry->text = it.value().toString();
    }
}

void loadTableFields(const QString& path, const QJsonObject& object, EmulatorState& state) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The form is checked before the search, because a key that matches no entry is skipped in
        // silence. Without this, "01.2.3" would pass as a field the model lacks instead of being
        // refused.
        if (!fieldKey(it.key()) || !it.value().isString())
            refuse(path, QStringLiteral("table field \"%1\" is not a text by table.row.field")
                             .arg(it.key()));
        for (TableFieldEntry& entry : state.tableFields) {
            if (fieldKeyText(entry.setting) != it.key())
                continue;
            QString bad;
            if (checkField(entry.setting, it.value().toString(), bad))
                refuse(path, QStringLiteral("table field %1 is not one the register keeps (%2)")
                                 .arg(it.key(), bad));
            entry.text = it.value().toString();
        }
    }
}

// An absent section gives an empty object, so its loader changes nothing and the state keeps what
// it had. An explicit null is not absent and is refused like any other wrong type.
QJsonObject member(const QString& path, const QJsonObject& root, const QString& key) {
    const QJsonValue value = root.value(key);
    if (!value.isUndefined() && !value.isObject())
        refuse(path, QStringLiteral("\"%1\" is not an object").arg(key));
    return value.toObject();
}

// Works as member does, but the empty array for an absent section is still handed to fromJson.
QJsonArray list(const QString& path, const QJsonObject& root, const QString& key) {
    const QJsonValue value = root.value(key);
    if (!value.isUndefined() && !value.isArray())
        refuse(path, QStringLiteral("\"%1\" is not a list").arg(key));
    return value.toArray();
}

// Control characters shown as escapes, so that a message stays one line.
QString printable(const QString& text) {
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() < 0x20
                     ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                     : QString(c);
    return shown;
}

QString entryName(const QString& section, const QString& key) {
    static const QHash<QString, QString> singular{{keyValues, QStringLiteral("value")},
                                                  {keyCaptions, QStringLiteral("caption")},
                                                  {keyTableFields, QStringLiteral("table field")},
                                                  {keyPictures, QStringLiteral("picture")},
                                                  {keyBarcodes, QStringLiteral("barcode")}};
    // A section outside the table, which the file may well contain, is named by its own key as an
    // "entry".
    const QString name = singular.value(section, QStringLiteral("\"%1\" entry").arg(section));
    return QStringLiteral("%1 %2").arg(name, printable(key));
}

// JSON holds control characters in texts only escaped, as the emulator
// writes them ("\u0000"); QJsonDocument takes them raw too. Offset of the
// first raw one, or -1.
qsizetype firstRawControl(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Without the unsigned cast, bytes of non-Latin UTF-8 text would be negative where char is
        // signed and would count as control characters.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Tab, line feed and carriage return are legal JSON whitespace between tokens, and this
        // scan does not know whether it is inside a text, so it passes over them.
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return i;
    }
    return -1;
}

// The entry whose key or text holds the byte at offset: the file read again
// with that byte replaced differs from the first reading there.
QString entryHolding(const QByteArray& bytes, qsizetype offset, const QJsonObject& root) {
    QByteArray replaced = bytes;
    // A space is valid inside a text and keeps the length, so the second reading differs only in
    // the text or key that held the byte.
    replaced[offset] = ' ';
    const QJsonObject other = QJsonDocument::fromJson(replaced).object();
    for (auto section = root.begin(); section != root.end(); ++section) {
        const QJsonValue changed = other.value(section.key());
        if (changed == section.value())
            continue;
        // The section's key itself held the byte: the second reading has it under a changed name,
        // so looking up the old name finds nothing.
        if (changed.isUndefined())
            return QStringLiteral("the key \"%1\"").arg(printable(section.key()));
        const QJsonObject entries = section.value().toObject();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            // This catches a changed key as well as a changed text, since a missing key yields an
            // undefined value that differs from the entry.
            if (changed.toObject().value(entry.key()) != entry.value())
                return entryName(section.key(), entry.key());
        }
        const QJsonArray items = section.value().toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Array items have no key, so they are named by position, counted from 1.
            if (changed.toArray().at(i) != items.at(i))
                return entryName(section.key(), QString::number(i + 1));
        }
        // The section differs but is neither an object nor a list with a differing item, for
        // example a plain text.
        return QStringLiteral("\"%1\"").arg(section.key());
    }
    return QStringLiteral("the file");
}

// Gives one spelling for one file, so that drivers reaching it through different symbolic links
// compete for the same lock. For a file not there yet only the folder is resolved: with "link"
// leading to /data, "link/reg.json" becomes /data/reg.json.
QString resolvedTarget(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    if (info.fileName().isEmpty())
        refuse(path, QStringLiteral("it names a folder, not a file"));
    // Not there yet: its folder must be, for the file and its lock.
    const QString folder = info.absoluteDir().canonicalPath();
    // canonicalPath returns an empty text for a folder that does not exist.
    if (folder.isEmpty())
        refuse(path, QStringLiteral("its folder %1 does not exist").arg(info.absolutePath()));
    return folder + QLatin1Char('/') + info.fileName();
}

// A missing file is reported through exists, not as empty bytes, because the two differ: a missing
// one is a new register, while an empty one goes on to the parser and is refused as invalid JSON.
QByteArray readState(const QString& path, const QString& target, bool& exists) {
    QByteArray bytes;
    QString error;
    const FileRead read = readRegularFile(target, StateFile::maxBytes, bytes, error);
    if (read != FileRead::Read && read != FileRead::Missing)
        refuse(path, error);
    exists = read == FileRead::Read;
    return bytes;
}

} // namespace

StateFile::StateFile(const QString& givenPath)
    : path(givenPath)
    , target(resolvedTarget(givenPath)) {
    // A device or a FIFO in its place is refused before a lock file is made.
    QString error;
    if (const FileRead look = lookAtFile(target, error);
        look != FileRead::Read && look != FileRead::Missing)
        refuse(path, error);
    FileLock::Result result = lock.lock(target, error);
    // The file itself is taken only once the lock is ours. Both steps share result and error, so
    // the switch below reports whichever of them stopped.
    if (result == FileLock::Locked)
        result = held.hold(target, error);
    switch (result) {
    case FileLock::Locked:
        return;
    case FileLock::Busy:
        throw std::runtime_error(
            QStringLiteral("emulator state file %1 is in use by another driver (another window "
                           "or program works with this register); close it first")
                .arg(path)
                .toStdString());
    case FileLock::Failed:
        refuse(path, error);
    }
}

void StateFile::load(EmulatorState& state) const {
    bool exists = false;
    const QByteArray bytes = readState(path, target, exists);
    // The state keeps the values it came with.
    if (!exists)
        return;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        refuse(path, QStringLiteral("not valid JSON (%1 at offset %2)")
                         .arg(parseError.errorString())
                         .arg(parseError.offset));
    if (!document.isObject())
        refuse(path, QStringLiteral("not a JSON object"));
    const QJsonObject root = document.object();
    // This scan comes after the parse because naming the entry needs the parsed root.
    if (const qsizetype offset = firstRawControl(bytes); offset >= 0)
        refuse(path, QStringLiteral("%1 holds a raw control character (byte %2 at offset %3); "
                                    "texts hold them escaped")
                         .arg(entryHolding(bytes, offset, root))
                         .arg(static_cast<unsigned char>(bytes[offset]))
                         .arg(offset));
    // A version that is missing, a text or not a whole number reads as -1 and never matches; the
    // model below is read the same way.
    if (root.value(keyVersion).toInt(-1) != stateVersion)
        refuse(path, QStringLiteral("unknown \"version\" (expected %1)").arg(stateVersion));
    const int model = root.value(keyModel).toInt(-1);
    if (model != state.options.model)
        refuse(path, QStringLiteral("it holds a register of model %1, not of model %2")
                         .arg(model)
                         .arg(state.options.model));

    loadValues(path, member(path, root, keyValues), state);
    loadCaptions(path, member(path, root, keyCaptions), state);
    loadTableFields(path, member(path, root, keyTableFields), state);
    QString error;
    // Barcodes are tried only after the pictures are accepted, so error holds the reason of the
    // one that failed.
    if (!state.pictures.fromJson(list(path, root, keyPictures), int(state.profile.pixelLineLength),
                                 error) ||
        !state.barcodes.fromJson(list(path, root, keyBarcodes), error))
        refuse(path, error);
}

bool StateFile::save(const EmulatorState& state, QString& error) const {
    QJsonObject values;
    // Keys are printed by QString::number, the form purposeKey demands on loading.
    for (const ValueEntry& entry : state.values)
        values.insert(QString::number(entry.setting.purpose), entry.value);
    QJsonObject captions;
    for (const CaptionEntry& entry : state.captions)
        captions.insert(QString::number(entry.setting.purpose), entry.text);
    QJsonObject fields;
    for (const TableFieldEntry& entry : state.tableFields)
        fields.insert(fieldKeyText(entry.setting), entry.text);

    const QJsonObject root{{keyVersion, stateVersion},
                           {keyModel, state.options.model},
                           {keyValues, values},
                           {keyCaptions, captions},
                           {keyTableFields, fields},
                           {keyPictures, state.pictures.toJson()},
                           {keyBarcodes, state.barcodes.toJson()}};
    // Writing to target instead of path keeps a symbolic link in place and replaces the file it
    // leads to. Passing held lets the hold follow to the new file; otherwise it would stay on the
    // replaced one.
    return replaceFile(target, QJsonDocument(root).toJson(QJsonDocument::Indented), error, &held);
}

} // namespace ecremu
