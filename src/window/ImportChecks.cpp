/*
 * Compares the values of an import plan with the lists on the settings pages, and names settings
 * for messages, without touching a register. CheckPlanAgainstCatalogue first gathers the list
 * entries by purpose, then walks the plan in file order and throws at the first value that no list
 * offers. CatalogueSettingName searches the same catalogue and shares the wording of nameOf.
 */
#include "window/ImportChecks.h"

#include "exchange/ExchangeFile.h"
#include "platform/EcrError.h"
#include "platform/LocaleFormat.h"
#include "window/SettingsCatalogue.h"

#include <QHash>
#include <QStringList>

#include <cmath>

namespace {

// The kinds are compared as text, so they must match the catalogue's spelling exactly; an entry of
// another kind is left out of the check.
bool isList(const CatalogueEntry& entry) {
    return entry.kind == QLatin1String("index list") || entry.kind == QLatin1String("value list");
}

QString nameOf(const CatalogueEntry& entry) {
    // simplified folds line breaks and runs of spaces in a label, which keeps the name on one
    // line.
    return QStringLiteral("\"%1\", \"%2\"").arg(entry.page, entry.label.simplified());
}

bool offers(const CatalogueEntry& entry, double value) {
    for (const auto& [choice, item] : entry.choices) {
        // An exact comparison: with choices 0, 1 and 2, the value 1.5 matches none.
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

} // namespace

void CheckPlanAgainstCatalogue(const TImportPlan& plan, int model) {
    if (plan.values.isEmpty())
        return;
    QHash<int, QList<CatalogueEntry>> lists; // value purpose -> the lists that show it
    for (CatalogueEntry& entry : WizardSettingsCatalogue(model)) {
        // A list without choices is left out, as it would otherwise refuse whatever value the plan
        // holds.
        if (entry.selector == SettingSelector::Value && entry.purpose >= 0 && isList(entry) &&
            !entry.choices.isEmpty())
            lists[entry.purpose].append(std::move(entry));
    }
    for (qsizetype i = 0; i < plan.values.size(); ++i) {
        const auto& [purpose, value] = plan.values[i];
        const auto found = lists.constFind(purpose);
        if (found == lists.constEnd())
            continue;
        // Shown by several lists: any of them may carry the value.
        const QList<CatalogueEntry>& entries = *found;
        // If one list offers 0 and 1 and another 0, 1 and 2, the value 2 passes.
        if (std::any_of(entries.begin(), entries.end(),
                        [value](const CatalogueEntry& entry) { return offers(entry, value); }))
            continue;
        const CatalogueEntry& entry = entries.constFirst();
        // valueLines runs parallel to values by position; 0 is reported when no line was recorded.
        const int line = i < plan.valueLines.size() ? plan.valueLines[i] : 0;
        throw EcrError(QStringLiteral("строка %1: значение %2 настройки %3 (значение %4) не входит "
                                      "в её список для модели %5; допустимы: %6")
                           .arg(line)
                           .arg(FloatToText(value), nameOf(entry))
                           .arg(purpose)
                           .arg(model)
                           .arg(choicesText(entry)));
    }
}

QString CatalogueSettingName(int model, bool caption, int purpose) {
    const SettingSelector selector = caption ? SettingSelector::Caption : SettingSelector::Value;
    QStringList names;
    for (const CatalogueEntry& entry : WizardSettingsCatalogue(model)) {
        // The selector is compared too, since a value and a caption can share a purpose number.
        if (entry.selector == selector && entry.purpose == purpose)
            names << nameOf(entry);
    }
    return names.join(QStringLiteral("; "));
}
