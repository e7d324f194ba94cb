#include "window/SettingsCatalogue.h"

#include "framework/SettingsTable.h"
#include "platform/StringGrid.h"
#include "settings/ExchangeFile.h"
#include "settings/ImportChecks.h"
#include "window/WizardPages.h"

#include "controls/DoubleNumberEdit.h"
#include "controls/InputFilters.h"
#include "controls/IntNumberEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

namespace ecr {

namespace {

QString labelOf(const SettingRow& row) {
    // A row without a label, such as a lone check box, takes its name from the text of its first
    // button.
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
    return choicesOf(row.list, row.kind == RowKind::ValueList);
}

// The row's editor: the first control that is not its label.
const QWidget* editorOf(const SettingRow& row) {
    for (const QWidget* control : row.controls) {
        if (control && control != row.label)
            return control;
    }
    return nullptr;
}

void setBounds(CatalogueEntry& entry, double minimum, double maximum, bool whole) {
    entry.minimum = minimum;
    entry.maximum = maximum;
    entry.whole = whole;
}

// What a number row's editor lets a value be. The number edits keep a value
// in their bounds only when MinValue < MaxValue; a plain edit has none.
void addNumberBounds(const QWidget* editor, CatalogueEntry& entry) {
    if (const auto* edit = qobject_cast<const IntNumberEdit*>(editor)) {
        // Set before the bounds are looked at, so an integer edit without usable bounds still asks
        // for whole numbers.
        entry.whole = true;
        if (edit->MinValue() < edit->MaxValue())
            setBounds(entry, edit->MinValue(), edit->MaxValue(), true);
    } else if (const auto* edit = qobject_cast<const DoubleNumberEdit*>(editor)) {
        if (edit->MinValue() < edit->MaxValue())
            setBounds(entry, edit->MinValue(), edit->MaxValue(), false);
    } else if (const auto* box = qobject_cast<const QSpinBox*>(editor)) {
        setBounds(entry, box->minimum(), box->maximum(), true);
    } else if (const auto* box = qobject_cast<const QDoubleSpinBox*>(editor)) {
        // With no decimals the box can hold whole numbers only, whatever its type.
        setBounds(entry, box->minimum(), box->maximum(), box->decimals() == 0);
    }
}

// A plain edit's length, where the page sets one. An edit that goes first
// in the row's controls takes the register's length at run time instead.
void addTextLength(const SettingRow& row, const QWidget* editor, CatalogueEntry& entry) {
    const auto* edit = qobject_cast<const QLineEdit*>(editor);
    // qobject_cast also accepts derived edits, so the meta object is compared to let through just
    // a plain QLineEdit. value(0) gives null for an empty list instead of failing.
    if (!edit || edit->metaObject() != &QLineEdit::staticMetaObject ||
        row.controls.value(0) == editor || edit->maxLength() == DefaultEditMaxLength)
        return;
    entry.maxLength = edit->maxLength();
}

void addEditorLimits(const SettingRow& row, CatalogueEntry& entry) {
    // May be null for a row without an editor. The casts that follow then give null too, and the
    // entry keeps its limits unset.
    const QWidget* editor = editorOf(row);
    if (row.kind == RowKind::Number)
        addNumberBounds(editor, entry);
    else if (row.kind == RowKind::Text)
        addTextLength(row, editor, entry);
}

void addGridEntries(const CatalogueEntry& base, const SettingRow& row,
                    QList<CatalogueEntry>& entries) {
    for (const GridColumn& column : row.gridColumns) {
        // Grid row 0 holds the column titles, so the settings run from 1 to gridRows inclusive. A
        // column titled "Name" with three rows gives the labels "Name 1", "Name 2" and "Name 3".
        for (int r = 1; r <= row.gridRows; ++r) {
            CatalogueEntry entry = base;
            entry.selector = column.selector;
            entry.purpose = column.purpose(r);
            entry.label = QStringLiteral("%1 %2").arg(row.grid->cell(column.column, 0)).arg(r);
            if (column.rowList) {
                // The column's own list replaces the kind and choices of the row. The text must
                // stay the one the plan check compares with, and the choices are positions, not
                // attached data.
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
                        .kind = rowKindText(row.kind),
                        .choices = choicesOf(row)};
    addEditorLimits(row, base);
    // A grid with columns is described by its cells alone; the purposes of the row itself are not
    // used.
    if (row.grid && !row.gridColumns.isEmpty()) {
        addGridEntries(base, row, entries);
        return;
    }
    // A row without purposes is still listed once, with the purpose left at its default.
    if (row.purposes.isEmpty()) {
        entries.append(base);
        return;
    }
    // Purposes 36 and 37 on one row give two entries that differ in the purpose alone.
    for (const int purpose : row.purposes) {
        CatalogueEntry entry = base;
        entry.purpose = purpose;
        entries.append(entry);
    }
}

// Stands in for a page's place in the window: named like it, and answering
// the model the page is made for.
class BareParent : public QWidget, public PagesModelSource {
public:
    BareParent(const char* name, int model)
        : model(model) {
        // The object name is set here, before make receives the parent, so it is in place while
        // the page is being built.
        setObjectName(QLatin1String(name));
    }
    int pagesModel() const override { return model; }

private:
    int model;
};

} // namespace

QList<CatalogueEntry> wizardSettingsCatalogue(int model) {
    QList<CatalogueEntry> entries;
    for (const WizardPassPage& entry : WizardPassOrder()) {
        // Lives for one turn of the loop and, like any QObject, deletes its children when it goes.
        // Whatever an entry needs from the widgets must be copied before then; an entry that kept
        // a widget pointer would outlive it.
        auto parent = std::make_unique<BareParent>(entry.parent(), model);
        SettingsPage* page = entry.page->make(parent.get(), entry.page->align);
        // A page without a settings table adds nothing.
        if (const SettingsTable* table = page->Settings()) {
            for (const SettingRow& row : table->rows())
                addRowEntries(entry.tab->caption, row, entries);
        }
    }
    return entries;
}

void checkPlanAgainstCatalogue(const ImportPlan& plan, int model) {
    // Captions count as well as values, so a plan that holds nothing but pictures returns here.
    if (plan.values.isEmpty() && plan.captions.isEmpty())
        return; // no pages to make
    checkPlanAgainstCatalogue(plan, model, wizardSettingsCatalogue(model));
}

QString catalogueSettingName(int model, bool caption, int purpose) {
    // Makes the pages anew for a single name. Where many names are needed, build the catalogue
    // once and call this overload with it.
    return catalogueSettingName(wizardSettingsCatalogue(model), caption, purpose);
}

} // namespace ecr
