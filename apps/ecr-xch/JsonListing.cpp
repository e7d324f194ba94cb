/*
 * Builds indented JSON from a parsed settings file, from two snapshots or from a model's
 * catalogue. A setting's object starts with what the pages call it (named) and gains its value
 * with the matching list item (valueSide, captionSide): ShowJson merges these into the object
 * itself, DiffJson nests them under "a" and "b". A setting that no page shows is still listed,
 * with null for its page, label and kind. Value and caption settings share one array, where
 * "selector" tells them apart.
 */
#include "JsonListing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Bumped when a document changes in a way its readers must notice.
constexpr int DocumentVersion = 1;

// Tells a null text from an empty one: no matching item becomes null, while an item whose text is
// empty but not null stays "".
QJsonValue orNull(const QString& text) {
    return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QString selectorName(SettingSelector selector) {
    // Custom leaves the switch for the return below, which also catches a number that matches no
    // enumerator, since selectors are cast from an integer when the catalogue text is read.
    switch (selector) {
    case SettingSelector::Value:
        return QStringLiteral("value");
    case SettingSelector::Caption:
        return QStringLiteral("caption");
    case SettingSelector::TableField:
        return QStringLiteral("table field");
    case SettingSelector::Custom:
        break;
    }
    return QStringLiteral("custom");
}

// The list item a page shows for a register's number; null when the setting
// is no list or no item has that number.
QString itemForNumber(double value, const CatalogueEntry* entry) {
    if (!entry || !std::isfinite(value))
        return {};
    for (const auto& [choice, item] : entry->choices) {
        // Rounds before comparing, so 1.9999 finds the item numbered 2. If two items have the same
        // number, the first is taken.
        if (std::nearbyint(value) == choice)
            return item;
    }
    return {};
}

// The same for a list that keeps its numbers as a text.
QString itemForText(const QString& text, const CatalogueEntry* entry) {
    // Only a text that is a whole number can name an item: "3" looks up 3, while "1.5" or a word
    // gives null.
    bool number = false;
    const int value = text.toInt(&number);
    return number ? itemForNumber(value, entry) : QString();
}

// A number as JSON keeps it: an integer stays one. A value that is no
// finite number (the file's text did not make one) has no JSON number.
QJsonValue numberValue(double value) {
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// What pages show a setting: the first place names it, "places" lists every
// page that shows it (empty when none does).
QJsonObject named(SettingSelector selector, int purpose, const SettingNames& names) {
    const QList<const CatalogueEntry*> entries = names.find(selector, purpose);
    // Must stay the choice firstEntry makes, so that the label and kind shown here belong to the
    // entry whose list gives the item.
    const CatalogueEntry* first = entries.isEmpty() ? nullptr : entries.first();
    QJsonArray places;
    for (const CatalogueEntry* entry : entries)
        places.append(QJsonObject{{"page", entry->page}, {"label", entry->label}});
    return {{"selector", selectorName(selector)},
            {"purpose", purpose},
            {"page", first ? QJsonValue(first->page) : QJsonValue()},
            {"label", first ? QJsonValue(first->label) : QJsonValue()},
            {"kind", first ? QJsonValue(first->kind) : QJsonValue()},
            {"places", places}};
}

// Null when no page shows the setting; itemForNumber accepts that and finds no item.
const CatalogueEntry* firstEntry(SettingSelector selector, int purpose, const SettingNames& names) {
    const QList<const CatalogueEntry*> entries = names.find(selector, purpose);
    return entries.isEmpty() ? nullptr : entries.first();
}

QJsonObject valueSide(double value, const CatalogueEntry* entry) {
    return {{"value", numberValue(value)}, {"item", orNull(itemForNumber(value, entry))}};
}

QJsonObject captionSide(const QString& text, const CatalogueEntry* entry) {
    return {{"value", text}, {"item", orNull(itemForText(text, entry))}};
}

QJsonObject pictureSide(const SettingsSnapshot& snapshot, qsizetype i) {
    // Only the last picture can be open: of three with lastPictureOpen set, the third has "closed"
    // false and the first two true.
    const bool open = snapshot.lastPictureOpen && i + 1 == snapshot.pictures.size();
    return {{"records", int(snapshot.pictures[i].size())}, {"closed", !open}};
}

// Works on its own copy of setting. A key in both objects would take the side's value; the keys of
// the sides built here do not meet those of named or "number".
QJsonObject withSide(QJsonObject setting, const QJsonObject& side) {
    for (auto it = side.begin(); it != side.end(); ++it)
        setting.insert(it.key(), it.value());
    return setting;
}

// The purposes of either side, each once and ascending: {1, 5} and {2, 5} give 1, 2, 5. Sorting
// has to come first, as std::unique drops only equal neighbours.
template <typename Map> QList<int> unitedKeys(const Map& a, const Map& b) {
    QList<int> keys = a.keys() + b.keys();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// A side of one setting of a comparison: null where that side lacks it.
template <typename Map, typename Make> QJsonValue sideOf(const Map& map, int purpose, Make make) {
    return map.contains(purpose) ? QJsonValue(make(map[purpose])) : QJsonValue();
}

QJsonArray differingValues(const SettingsSnapshot& a, const SettingsSnapshot& b,
                           const SettingNames& names) {
    QJsonArray settings;
    for (const int purpose : unitedKeys(a.values, b.values)) {
        // Both contains tests are needed: a missing value would read as 0 and pass for equal to a
        // real 0. Values are compared exactly, without a tolerance.
        if (a.values.contains(purpose) && b.values.contains(purpose) &&
            a.values[purpose] == b.values[purpose])
            continue;
        const CatalogueEntry* entry = firstEntry(SettingSelector::Value, purpose, names);
        const auto make = [entry](double value) { return valueSide(value, entry); };
        QJsonObject setting = named(SettingSelector::Value, purpose, names);
        setting.insert("a", sideOf(a.values, purpose, make));
        setting.insert("b", sideOf(b.values, purpose, make));
        settings.append(setting);
    }
    return settings;
}

QJsonArray differingCaptions(const SettingsSnapshot& a, const SettingsSnapshot& b,
                             const SettingNames& names) {
    QJsonArray settings;
    for (const int purpose : unitedKeys(a.captions, b.captions)) {
        // As with values, a caption missing on one side would otherwise read as an empty text and
        // hide a difference from a caption that is really empty.
        if (a.captions.contains(purpose) && b.captions.contains(purpose) &&
            a.captions[purpose] == b.captions[purpose])
            continue;
        const CatalogueEntry* entry = firstEntry(SettingSelector::Caption, purpose, names);
        const auto make = [entry](const QString& text) { return captionSide(text, entry); };
        QJsonObject setting = named(SettingSelector::Caption, purpose, names);
        setting.insert("a", sideOf(a.captions, purpose, make));
        setting.insert("b", sideOf(b.captions, purpose, make));
        settings.append(setting);
    }
    return settings;
}

QJsonArray differingPictures(const SettingsSnapshot& a, const SettingsSnapshot& b) {
    QJsonArray pictures;
    // Pictures are matched by position alone, up to the longer side's count. With 2 in a and 3 in
    // b, number 3 is listed with null for "a".
    const qsizetype count = qMax(a.pictures.size(), b.pictures.size());
    for (qsizetype i = 0; i < count; ++i) {
        const bool inA = i < a.pictures.size();
        const bool inB = i < b.pictures.size();
        // Comparing the sides as well catches pictures with the same records of which one is still
        // open.
        if (inA && inB && a.pictures[i] == b.pictures[i] && pictureSide(a, i) == pictureSide(b, i))
            continue;
        pictures.append(QJsonObject{{"number", int(i + 1)},
                                    {"a", inA ? QJsonValue(pictureSide(a, i)) : QJsonValue()},
                                    {"b", inB ? QJsonValue(pictureSide(b, i)) : QJsonValue()}});
    }
    return pictures;
}

QJsonObject sideHeader(const ListingSide& side) {
    return {{"name", side.name},
            {"source", side.isRegister ? QStringLiteral("register") : QStringLiteral("file")}};
}

QByteArray document(const QJsonObject& object) {
    // QJsonObject keeps its keys sorted, so the order of the initialisers in this file does not
    // show in the output.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

QByteArray ShowJson(const SettingsFile& file, const SettingNames& names) {
    QJsonArray settings;
    QSet<int> seen; // a repeated key reads as its first line, as on import
    // Walks the plan's own list, not a snapshot, so the settings come in the plan's order.
    for (const auto& [purpose, value] : file.plan.values) {
        if (seen.contains(purpose))
            continue;
        seen.insert(purpose);
        const CatalogueEntry* entry = firstEntry(SettingSelector::Value, purpose, names);
        settings.append(
            withSide(named(SettingSelector::Value, purpose, names), valueSide(value, entry)));
    }
    // Values and captions are numbered apart: value 5 and caption 5 are two settings and both are
    // listed.
    seen.clear();
    for (const auto& [purpose, text] : file.plan.captions) {
        if (seen.contains(purpose))
            continue;
        seen.insert(purpose);
        const CatalogueEntry* entry = firstEntry(SettingSelector::Caption, purpose, names);
        settings.append(
            withSide(named(SettingSelector::Caption, purpose, names), captionSide(text, entry)));
    }
    // The plan holds picture records in one list; the snapshot has them split into pictures, with
    // the mark for an unfinished last one.
    const SettingsSnapshot snapshot = SnapshotOf(file.plan);
    QJsonArray pictures;
    for (qsizetype i = 0; i < snapshot.pictures.size(); ++i)
        pictures.append(withSide(QJsonObject{{"number", int(i + 1)}}, pictureSide(snapshot, i)));
    return document({{"version", DocumentVersion},
                     {"file", file.name},
                     {"model", file.model >= 0 ? QJsonValue(file.model) : QJsonValue()},
                     {"settings", settings},
                     {"pictures", pictures}});
}

QByteArray DiffJson(const SettingsSnapshot& a, const SettingsSnapshot& b, const SettingNames& names,
                    const ListingSide& aSide, const ListingSide& bSide) {
    QJsonArray settings = differingValues(a, b, names);
    for (const QJsonValue& caption : differingCaptions(a, b, names))
        settings.append(caption);
    // Kept out of the settings array, yet "same" needs both arrays empty, so a difference in
    // pictures alone makes it false.
    const QJsonArray pictures = differingPictures(a, b);
    return document({{"version", DocumentVersion},
                     {"a", sideHeader(aSide)},
                     {"b", sideHeader(bSide)},
                     {"same", settings.isEmpty() && pictures.isEmpty()},
                     {"settings", settings},
                     {"pictures", pictures}});
}

namespace {

// What the page limits a value or text to, only where it does.
void addLimits(const CatalogueEntry& entry, QJsonObject& setting) {
    // Tests presence, so a bound of 0 is written too. A key that is absent means no such limit.
    if (entry.minimum)
        setting.insert("minimum", *entry.minimum);
    if (entry.maximum)
        setting.insert("maximum", *entry.maximum);
    if (entry.whole)
        setting.insert("whole", true);
    if (entry.maxLength)
        setting.insert("maxLength", *entry.maxLength);
}

} // namespace

QByteArray CatalogueJson(int model) {
    QJsonArray settings;
    const SettingNames names(model);
    for (const CatalogueEntry& entry : names.entries()) {
        QJsonArray choices;
        for (const auto& [value, item] : entry.choices)
            choices.append(QJsonObject{{"value", value}, {"item", item}});
        // A table field is addressed by table, row and field, so its purpose is written as null
        // whatever the entry holds; other entries get a null "table" instead, and a null purpose
        // if theirs is negative.
        const bool field = entry.selector == SettingSelector::TableField;
        const QJsonValue table = field ? QJsonValue(QJsonObject{{"table", entry.field.table},
                                                                {"row", entry.field.row},
                                                                {"field", entry.field.field}})
                                       : QJsonValue();
        QJsonObject setting{
            {"page", entry.page},
            {"label", entry.label},
            {"selector", selectorName(entry.selector)},
            {"purpose", entry.purpose >= 0 && !field ? QJsonValue(entry.purpose) : QJsonValue()},
            {"table", table},
            {"kind", entry.kind},
            {"choices", choices}};
        addLimits(entry, setting);
        settings.append(setting);
    }
    return document({{"version", DocumentVersion}, {"model", model}, {"settings", settings}});
}
