/*
 * Compares an import plan with the limits the catalogue declares and raises an error at the first
 * entry that breaks one. CheckedSettings sorts the catalogue rows by purpose into lists, bounds
 * and caption lengths, and checkValues and checkCaptions then look up each plan entry there. Where
 * several rows show one purpose, refusedBy lets an entry through as soon as one of them takes it.
 * Purposes without a row pass unchecked. The driver plays no part here.
 */
#include "settings/ImportChecks.h"

#include "core/EcrError.h"
#include "core/LocaleFormat.h"
#include "settings/ExchangeFile.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ecr {

namespace {

bool isList(const CatalogueEntry& entry) {
    return entry.kind == QLatin1String("index list") || entry.kind == QLatin1String("value list");
}

// simplified() turns line breaks and runs of spaces in a label into single spaces, so the name
// stays on one line of the message.
QString nameOf(const CatalogueEntry& entry) {
    return QStringLiteral("\"%1\", \"%2\"").arg(entry.page, entry.label.simplified());
}

bool offers(const CatalogueEntry& entry, double value) {
    for (const auto& [choice, item] : entry.choices) {
        // The item's int is compared as a double, so the match is exact: 2 finds item 2, while 2.5
        // finds none.
        if (value == choice)
            return true;
    }
    return false;
}

QString choicesText(const CatalogueEntry& entry) {
    QStringList values;
    for (const auto& [choice, item] : entry.choices)
        values << QStringLiteral("%1 (%2)").arg(choice).arg(item);
    return values.join(QStringLiteral(", "));
}

// A row that only asks for whole numbers counts as bounded even without a minimum or maximum.
bool hasBounds(const CatalogueEntry& entry) {
    return entry.minimum || entry.maximum || entry.whole;
}

bool withinBounds(const CatalogueEntry& entry, double value) {
    // A whole number equals its own floor, also below zero: -3 passes, 2.5 is compared with 2 and
    // fails.
    if (entry.whole && value != std::floor(value))
        return false;
    // Both ends belong to the range, and a missing bound does not limit its side.
    return (!entry.minimum || value >= *entry.minimum) &&
           (!entry.maximum || value <= *entry.maximum);
}

QString boundsText(const CatalogueEntry& entry) {
    QString text = entry.whole ? QStringLiteral("целое число") : QStringLiteral("число");
    if (entry.minimum && entry.maximum)
        return text + QStringLiteral(" от %1 до %2")
                          .arg(floatToText(*entry.minimum), floatToText(*entry.maximum));
    if (entry.minimum)
        return text + QStringLiteral(" не меньше %1").arg(floatToText(*entry.minimum));
    if (entry.maximum)
        return text + QStringLiteral(" не больше %1").arg(floatToText(*entry.maximum));
    return text;
}

// The settings of model the checks look at, by purpose: value lists, value
// bounds and caption lengths. A purpose several rows show keeps each of them.
struct CheckedSettings {
    QHash<int, QList<CatalogueEntry>> lists;
    QHash<int, QList<CatalogueEntry>> bounds;
    QHash<int, QList<CatalogueEntry>> lengths;

    // Takes the catalogue by value so that rows can be moved out of it. Each row lands in at most
    // one table, and the order of the tests decides which: a list with items is checked by its
    // items even if it has bounds too, while a list without items can still be checked by its
    // bounds.
    explicit CheckedSettings(QList<CatalogueEntry> catalogue) {
        for (CatalogueEntry& entry : catalogue) {
            // Rows without a purpose share -1 and would otherwise be mixed up under one key.
            if (entry.purpose < 0)
                continue;
            if (entry.selector == SettingSelector::Value && isList(entry) &&
                !entry.choices.isEmpty())
                lists[entry.purpose].append(std::move(entry));
            else if (entry.selector == SettingSelector::Value && hasBounds(entry))
                bounds[entry.purpose].append(std::move(entry));
            else if (entry.selector == SettingSelector::Caption && entry.maxLength)
                lengths[entry.purpose].append(std::move(entry));
        }
    }
};

int lineOf(const QList<int>& lines, qsizetype i) {
    return i < lines.size() ? lines[i] : 0;
}

// The first of the rows that show purpose whose rule refuses the value, when
// every one of them does; nullptr when there is none or one takes it.
template <typename Takes>
const CatalogueEntry* refusedBy(const QHash<int, QList<CatalogueEntry>>& rows, int purpose,
                                Takes takes) {
    // A purpose gets its key only together with a first row, so a list that is found is never
    // empty and constFirst is valid. Example: of two rows offering 0, 1 and 0, 1, 2, the value 2
    // passes through the second; 3 fails both, and the first row is returned for the message. The
    // pointer leads into the table and is good only while that lives unchanged.
    const auto found = rows.constFind(purpose);
    if (found == rows.constEnd() || std::any_of(found->begin(), found->end(), takes))
        return nullptr;
    return &found->constFirst();
}

void checkValues(const ImportPlan& plan, int model, const CheckedSettings& settings) {
    for (qsizetype i = 0; i < plan.values.size(); ++i) {
        const auto& [purpose, value] = plan.values[i];
        const int line = lineOf(plan.valueLines, i);
        // Lists and bounds are checked one after the other, not as alternatives: if one row shows
        // a purpose as a list and another as a bounded number, the value has to satisfy both.
        if (const CatalogueEntry* entry = refusedBy(
                settings.lists, purpose, [value](const auto& e) { return offers(e, value); }))
            throw EcrError(QStringLiteral("строка %1: значение %2 настройки %3 (значение %4) не "
                                          "входит в её список для модели %5; допустимы: %6")
                               .arg(line)
                               .arg(floatToText(value), nameOf(*entry))
                               .arg(purpose)
                               .arg(model)
                               .arg(choicesText(*entry)));
        if (const CatalogueEntry* entry =
                refusedBy(settings.bounds, purpose,
                          [value](const auto& e) { return withinBounds(e, value); }))
            throw EcrError(QStringLiteral("строка %1: значение %2 настройки %3 (значение %4) вне "
                                          "её пределов для модели %5; допустимо: %6")
                               .arg(line)
                               .arg(floatToText(value), nameOf(*entry))
                               .arg(purpose)
                               .arg(model)
                               .arg(boundsText(*entry)));
    }
}

void checkCaptions(const ImportPlan& plan, int model, const CheckedSettings& settings) {
    for (qsizetype i = 0; i < plan.captions.size(); ++i) {
        const auto& [purpose, text] = plan.captions[i];
        // Counts UTF-16 units of the unescaped text, so an escape sequence in the file counts as
        // the character it stands for, and a character outside the basic plane counts as two.
        const qsizetype length = text.size();
        if (const CatalogueEntry* entry =
                refusedBy(settings.lengths, purpose,
                          [length](const auto& e) { return length <= *e.maxLength; }))
            throw EcrError(QStringLiteral("строка %1: текст настройки %2 (текст %3) длиной %4 "
                                          "знаков длиннее, чем она принимает для модели %5: "
                                          "не больше %6")
                               .arg(lineOf(plan.captionLines, i))
                               .arg(nameOf(*entry))
                               .arg(purpose)
                               .arg(length)
                               .arg(model)
                               .arg(*entry->maxLength));
    }
}

} // namespace

// Values are checked before captions, and the first failure ends the check, so one error is
// reported at a time. The model is used only in the messages; the limits come from the catalogue
// passed in.
void checkPlanAgainstCatalogue(const ImportPlan& plan, int model, QList<CatalogueEntry> catalogue) {
    const CheckedSettings settings(std::move(catalogue));
    checkValues(plan, model, settings);
    checkCaptions(plan, model, settings);
}

QString catalogueSettingName(const QList<CatalogueEntry>& catalogue, bool caption, int purpose) {
    const SettingSelector selector = caption ? SettingSelector::Caption : SettingSelector::Value;
    QStringList names;
    // Goes through the whole catalogue, because several pages may show one purpose; their names
    // are joined with "; ".
    for (const CatalogueEntry& entry : catalogue) {
        if (entry.selector == selector && entry.purpose == purpose)
            names << nameOf(entry);
    }
    return names.join(QStringLiteral("; "));
}

} // namespace ecr
