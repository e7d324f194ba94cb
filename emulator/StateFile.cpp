#include "StateFile.h"

#include "EmulatorState.h"
#include "SettingChecks.h"
#include "VariantCoercion.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <stdexcept>

namespace ecremu {

namespace {

constexpr int stateVersion = 1;

const QString keyVersion = QStringLiteral("version");
const QString keyModel = QStringLiteral("model");
const QString keyValues = QStringLiteral("values");
const QString keyCaptions = QStringLiteral("captions");
const QString keyTableFields = QStringLiteral("tableFields");
const QString keyPictures = QStringLiteral("pictures");
const QString keyBarcodes = QStringLiteral("barcodes");

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw std::runtime_error(QStringLiteral("emulator state file %1 cannot be used: %2")
                                 .arg(path, reason)
                                 .toStdString());
}

QString fieldKeyText(const TableFieldSetting& field) {
    return QStringLiteral("%1.%2.%3").arg(field.table).arg(field.row).arg(field.field);
}

// Settings the model does not have are left out: they belong to another
// catalogue and mean nothing to this register.
void loadValues(const QString& path, const QJsonObject& object, EmulatorState& state) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const int purpose = it.key().toInt(&ok);
        if (!ok || !it.value().isDouble())
            refuse(path, QStringLiteral("value %1 is not a number").arg(it.key()));
        const auto entry = state.values.find(purpose);
        if (entry == state.values.end())
            continue;
        const double value = it.value().toDouble();
        QString bad;
        if (keptValue(entry->setting, value) != value)
            bad = QStringLiteral("more decimal places than %1").arg(entry->setting.decimals);
        else
            checkValue(entry->setting, value, bad);
        if (!bad.isEmpty())
            refuse(path, QStringLiteral("value %1 = %2 is not one the register keeps (%3)")
                             .arg(it.key(), numberText(value), bad));
        entry->value = value;
    }
}

void loadCaptions(const QString& path, const QJsonObject& object, EmulatorState& state) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const int purpose = it.key().toInt(&ok);
        if (!ok || !it.value().isString())
            refuse(path, QStringLiteral("caption %1 is not a text").arg(it.key()));
        const auto entry = state.captions.find(purpose);
        if (entry == state.captions.end())
            continue;
        QString bad;
        if (checkCaption(entry->setting, it.value().toString(), bad))
            refuse(
                path,
                QStringLiteral("caption %1 is not one the register keeps (%2)").arg(it.key(), bad));
        entry->text = it.value().toString();
    }
}

void loadTableFields(const QString& path, const QJsonObject& object, EmulatorState& state) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            refuse(path, QStringLiteral("table field %1 is not a text").arg(it.key()));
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

QJsonObject member(const QString& path, const QJsonObject& root, const QString& key) {
    const QJsonValue value = root.value(key);
    if (!value.isUndefined() && !value.isObject())
        refuse(path, QStringLiteral("\"%1\" is not an object").arg(key));
    return value.toObject();
}

QJsonArray list(const QString& path, const QJsonObject& root, const QString& key) {
    const QJsonValue value = root.value(key);
    if (!value.isUndefined() && !value.isArray())
        refuse(path, QStringLiteral("\"%1\" is not a list").arg(key));
    return value.toArray();
}

} // namespace

void loadStateFile(const QString& path, EmulatorState& state) {
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, file.errorString());
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        refuse(path, QStringLiteral("not valid JSON (%1 at offset %2)")
                         .arg(parseError.errorString())
                         .arg(parseError.offset));
    if (!document.isObject())
        refuse(path, QStringLiteral("not a JSON object"));
    const QJsonObject root = document.object();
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
    if (!state.pictures.fromJson(list(path, root, keyPictures), int(state.profile.pixelLineLength),
                                 error) ||
        !state.barcodes.fromJson(list(path, root, keyBarcodes), error))
        refuse(path, error);
}

bool saveStateFile(const QString& path, const EmulatorState& state, QString& error) {
    QJsonObject values;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ecremu
