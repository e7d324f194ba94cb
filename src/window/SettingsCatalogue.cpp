#include "window/SettingsCatalogue.h"

#include "platform/ZemStringGrid.h"
#include "window/WizardPages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <memory>

namespace {

QString labelOf(const SettingRow& row) {
    if (row.label)
        return row.label->text();
    for (QWidget* control : row.controls) {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
    }
    return {};
}

QList<std::pair<int, QString>> choicesOf(const QComboBox* list, bool attached) {
    QList<std::pair<int, QString>> choices;
    if (!list)
        return choices;
    for (int i = 0; i < list->count(); ++i)
        choices.append({attached ? list->itemData(i).toInt() : i, list->itemText(i)});
    return choices;
}

QList<std::pair<int, QString>> choicesOf(const SettingRow& row) {
    return choicesOf(row.list, row.kind == QLatin1String("value list"));
}

void addGridEntries(const CatalogueEntry& base, const SettingRow& row,
                    QList<CatalogueEntry>& entries) {
    for (const GridColumn& column : row.gridColumns) {
        for (int r = 1; r <= row.gridRows; ++r) {
            CatalogueEntry entry = base;
            entry.selector = column.selector;
            entry.purpose = column.purpose(r);
            entry.label = QStringLiteral("%1 %2").arg(row.grid->cell(column.column, 0)).arg(r);
            if (column.rowList) {
                entry.kind = QStringLiteral("index list");
                entry.choices = choicesOf(column.rowList(r), false);
            }
            entries.append(entry);
        }
    }
}

void addRowEntries(const QString& page, const SettingRow& row, QList<CatalogueEntry>& entries) {
    CatalogueEntry base{.page = page,
                        .label = labelOf(row),
                        .selector = row.selector,
                        .field = row.field,
                        .kind = row.kind,
                        .choices = choicesOf(row)};
    if (row.grid && !row.gridColumns.isEmpty()) {
        addGridEntries(base, row, entries);
        return;
    }
    if (row.purposes.isEmpty()) {
        entries.append(base);
        return;
    }
    for (const int purpose : row.purposes) {
        CatalogueEntry entry = base;
        entry.purpose = purpose;
        entries.append(entry);
    }
}

} // namespace

QList<CatalogueEntry> WizardSettingsCatalogue(int model) {
    QList<CatalogueEntry> entries;
    for (const WizardPageKind& kind : WizardPageKinds()) {
        // A bare parent of the page's name stands in for its place in the window.
        auto parent = std::make_unique<QWidget>();
        parent->setObjectName(QLatin1String(kind.parent));
        SetPagesModel(parent.get(), model);
        TCustomWizardForm* page = kind.create(parent.get(), kind.align);
        const QString caption = WizardTabCaption(kind.tab);
        if (const SettingsTable* table = page->Settings()) {
            for (const SettingRow& row : table->rows())
                addRowEntries(caption, row, entries);
        }
    }
    return entries;
}
