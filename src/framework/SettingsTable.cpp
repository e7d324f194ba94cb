/*
 * Turns each declared setting into a row that carries its own read and write functions, and runs
 * those rows against the register. The row methods store their row through add() and, apart from
 * custom(), tie the editor's change signal to the page where it has one. read() takes the rows as
 * declared: readRow() checks the model, readList() notes whether a list could show the value, and
 * readRules() runs the row's read and its rules. write() passes the rows to writeRow(), in the
 * order given to writeOrder() if there is one. A read has to come before a write, because bit
 * fields and lists use what the read found.
 */
#include "framework/SettingsTable.h"

#include "controls/NumberEdit.h"
#include "core/EcrError.h"
#include "core/LocaleFormat.h"
#include "core/TextUtils.h"
#include "framework/ControlHelpers.h"
#include "framework/GridEditing.h"
#include "framework/LabelBuddies.h"
#include "framework/ProgressWindow.h"
#include "platform/DatePicker.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ecr {

namespace {

using Io = SettingRow::Io;

// A read or write of one step, which the table takes.
Io oneStep(std::function<void(const SettingRow&, const SettingsAccessor&)> body) {
    // The RowSteps argument is dropped: a body of one step reports no progress, and readRow() and
    // writeRow() settle the step with takeRest().
    return [body = std::move(body)](const SettingRow& row, const SettingsAccessor& access,
                                    RowSteps&) { body(row, access); };
}

// A value row's read, as the row shows it.
double readValue(const SettingRow& row, const SettingsAccessor& access, int purpose) {
    const double value = readValueFor(access, purpose, row.controls);
    // The row's map is looked up at each read, so a modifier that sets it after the row was added
    // still takes effect.
    return row.rules.readMap ? row.rules.readMap(value) : value;
}

// The USER property is the one a Qt widget class marks as its edited value. Going through it lets
// the same row code serve editors of different classes.
QMetaProperty userProperty(const QWidget* editor) {
    const QMetaProperty property = editor->metaObject()->userProperty();
    Q_ASSERT_X(property.isValid(), "SettingsTable", "an editor without a USER property");
    return property;
}

// Number edits are quiet when written through their Value; other editors
// are written with their signals blocked.
void writeQuietly(QWidget* editor, const QVariant& value) {
    const QMetaProperty property = userProperty(editor);
    if (qobject_cast<NumberEdit*>(editor)) {
        property.write(editor, value);
        return;
    }
    const QSignalBlocker blocker(editor);
    property.write(editor, value);
}

void showNumber(QWidget* editor, double value) {
    // The type of the editor's property picks the conversion. With 2.6, a text editor gets it as
    // text, a Double property gets it unchanged, an integer one gets 3, and a Bool one becomes
    // true because the rounded value is above zero.
    switch (userProperty(editor).userType()) {
    case QMetaType::QString:
        writeQuietly(editor, floatToText(value));
        break;
    case QMetaType::Bool:
        writeQuietly(editor, roundToInt(value) > 0);
        break;
    case QMetaType::Double:
        writeQuietly(editor, value);
        break;
    default:
        writeQuietly(editor, roundToInt(value));
        break;
    }
}

// Raises the conversion error for a text that is not a number.
double takeNumber(const QWidget* editor) {
    // A NumberEdit is asked for its number directly, so its text is not parsed here. A Bool counts
    // as 1 or 0, matching what showNumber() makes of those values.
    if (const auto* numberEdit = qobject_cast<const NumberEdit*>(editor))
        return numberEdit->numberValue();
    const QVariant value = userProperty(editor).read(editor);
    switch (value.typeId()) {
    case QMetaType::QString:
        return textToFloat(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value.toDouble();
    }
}

QString takeText(const QWidget* editor) {
    return userProperty(editor).read(editor).toString();
}

// NonZero looks at the raw value while the other rules round first: 0.4 ticks the box under
// NonZero but not under AboveZero. A negative value such as -1 ticks under NonZero and not under
// AboveZero or One.
bool tickFor(double value, CheckRule rule) {
    switch (rule) {
    case CheckRule::NonZero:
        return value != 0;
    case CheckRule::Inverted:
        return roundToInt(value) == 0;
    case CheckRule::One:
        return roundToInt(value) == 1;
    case CheckRule::AboveZero:
    default:
        return roundToInt(value) > 0;
    }
}

double valueFor(bool ticked, CheckRule rule) {
    // The comparison works as an exclusive or. Under Inverted a ticked box gives true != true, so
    // 0, and an unticked one gives 1; under the other rules a ticked box gives false != true, so
    // 1.
    return (rule == CheckRule::Inverted) != ticked ? 1 : 0;
}

} // namespace

SettingRow& SettingRow::writesRows(WrittenRows rows) {
    gridWrittenRows = rows;
    return *this;
}

SettingRow& SettingRow::rowCaptions(std::function<QString(int r)> caption) {
    gridRowCaption = std::move(caption);
    return *this;
}

SettingsTable::SettingsTable(SettingsPage* page)
    : page(page)
    , changes(new EditorChangeRelay(page)) {
    // Editors hooked up by reportChanges() all arrive here through the one relay signal, so the
    // page has a single connection for them whatever their own signals are called.
    connectGuarded(changes, &EditorChangeRelay::changed, page, &SettingsPage::markModified);
}

// Stores a row and, for a list, attaches the state that readList() fills and writeRow() consults.
// A call with Indexes or Values needs row.list set, since its signal is connected here.
SettingRow& SettingsTable::add(SettingRow row, ListItems items) {
    if (items != ListItems::None) {
        row.listRead =
            std::make_shared<ListRead>(ListRead{.indexItems = items == ListItems::Indexes});
        // Choosing the item the list already shows is a choice too.
        QObject::connect(row.list, &QComboBox::activated, page,
                         [state = row.listRead] { state->picked = true; });
    }
    // The row is moved only after the connection is made: the handler holds its own shared pointer
    // to the list state, so it goes on reaching the state that the stored row uses.
    table.push_back(std::move(row));
    return table.back();
}

// Finds the change signal through the USER property, so the editor's class need not be known. An
// editor whose property has no notify signal is left unconnected, and its changes do not reach the
// page this way.
void SettingsTable::reportChanges(QWidget* editor) const {
    const QMetaProperty property = userProperty(editor);
    if (property.hasNotifySignal())
        QObject::connect(editor, property.notifySignal(), changes,
                         QMetaMethod::fromSignal(&EditorChangeRelay::changed));
}

// The item's position is the register's value, so the order of the items matters. With nothing
// selected the write sends nothing, and the register keeps its value.
SettingRow& SettingsTable::indexList(int purpose, QLabel* label, QComboBox* combo) {
    connectGuarded(combo, &QComboBox::currentIndexChanged, page, &SettingsPage::markModified);
    return add({.purposes = {purpose},
                .controls = {label, combo},
                .label = label,
                .list = combo,
                .kind = RowKind::IndexList,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    setItemIndexQuietly(combo, roundToInt(readValue(row, access, purpose)));
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    if (combo->currentIndex() >= 0)
                        access.setValueByPurpose(purpose, combo->currentIndex());
                })},
               ListItems::Indexes);
}

// The items carry the values, so they may stand in another order than their numbers. With nothing
// selected the write is skipped, unless none is SendsFirstItem; then whatever ComboValue() gives
// is sent.
SettingRow& SettingsTable::valueList(int purpose, QLabel* label, QComboBox* combo,
                                     NoSelection none) {
    connectGuarded(combo, &QComboBox::currentIndexChanged, page, &SettingsPage::markModified);
    return add({.purposes = {purpose},
                .controls = {label, combo},
                .label = label,
                .list = combo,
                .kind = RowKind::ValueList,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    selectComboValue(combo, roundToInt(readValue(row, access, purpose)));
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    if (combo->currentIndex() >= 0 || none == NoSelection::SendsFirstItem)
                        access.setValueByPurpose(purpose, ComboValue(combo));
                })},
               ListItems::Values);
}

// Reading and writing need not return the same number. Under AboveZero a register value of 5 shows
// as a tick, and writing that tick sends 1.
SettingRow& SettingsTable::checkBox(int purpose, QAbstractButton* check, CheckRule rule) {
    reportChanges(check);
    return add({.purposes = {purpose},
                .controls = {check},
                .kind = RowKind::CheckBox,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    setCheckedQuietly(check, tickFor(readValue(row, access, purpose), rule));
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    access.setValueByPurpose(purpose, valueFor(check->isChecked(), rule));
                })});
}

// Shows single bits of one register value as boxes. A write starts from the value last read and
// changes only the bits that have a box, so the read has to run first.
SettingRow& SettingsTable::bitField(int purpose, QLabel* label,
                                    QList<std::pair<int, QAbstractButton*>> bits) {
    ControlList controls{label};
    for (const auto& [bit, check] : bits) {
        reportChanges(check);
        controls.append(check);
    }
    // What the register held, so that the bits no box shows are kept.
    auto held = std::make_shared<int>(0);
    // The read and the write are separate closures that each copy the pointer, so both work on the
    // same number.
    return add({.purposes = {purpose},
                .controls = controls,
                .label = label,
                .kind = RowKind::BitField,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    *held = roundToInt(readValue(row, access, purpose));
                    for (const auto& [bit, check] : bits)
                        setCheckedQuietly(check, (*held >> bit) & 1);
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    // Suppose 10 (binary 1010) was read and there are boxes on bits 0 and 1.
                    // Ticking the first and clearing the second gives 11, then 9, and bit 3 stays
                    // set although no box shows it.
                    int value = *held;
                    for (const auto& [bit, check] : bits)
                        value = check->isChecked() ? value | (1 << bit) : value & ~(1 << bit);
                    access.setValueByPurpose(purpose, value);
                })});
}

// Works for an editor of any class with a USER property, since showNumber() and takeNumber()
// choose the conversion by its type. A text that is no number raises an error in the write before
// anything is sent for this row.
SettingRow& SettingsTable::number(int purpose, QLabel* label, QWidget* editor) {
    reportChanges(editor);
    return add({.purposes = {purpose},
                .controls = {label, editor},
                .label = label,
                .kind = RowKind::Number,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    showNumber(editor, readValue(row, access, purpose));
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    access.setValueByPurpose(purpose, takeNumber(editor));
                })});
}

SettingRow& SettingsTable::number(int purpose, QLabel* label, QWidget* editor, double minimum,
                                  double maximum) {
    // The limits are set by property name, so the editor's class need not be known. On an editor
    // that does not declare these properties Qt merely stores them as dynamic ones.
    editor->setProperty("MinValue", minimum);
    editor->setProperty("MaxValue", maximum);
    return number(purpose, label, editor);
}

// For whole numbers kept in a plain line edit. The read rounds, so 12.4 appears as 12.
SettingRow& SettingsTable::integerText(int purpose, QLabel* label, QLineEdit* edit) {
    reportChanges(edit);
    return add({.purposes = {purpose},
                .controls = {label, edit},
                .label = label,
                .kind = RowKind::Number,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    setTextQuietly(edit,
                                   QString::number(roundToInt(readValue(row, access, purpose))));
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    bool whole = false;
                    // Spaces around the digits are accepted, but an empty edit or a text like
                    // "1.5" fails toInt() and goes to raiseNotANumber().
                    const int value = edit->text().trimmed().toInt(&whole);
                    if (!whole)
                        raiseNotANumber(edit->text());
                    access.setValueByPurpose(purpose, value);
                })});
}

// Takes any editor whose USER property can be written from and read as a text. The register is
// addressed by caption here, not by value.
SettingRow& SettingsTable::caption(int purpose, QLabel* label, QWidget* editor) {
    reportChanges(editor);
    return add({.selector = SettingSelector::Caption,
                .purposes = {purpose},
                .controls = {label, editor},
                .label = label,
                .kind = RowKind::Text,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    QString text;
                    readCaptionFor(access, purpose, row.controls, 0, text);
                    writeQuietly(editor, text);
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    access.setCaptionByPurpose(purpose, takeText(editor));
                })});
}

// An empty caption stands for "no date", which the picker shows as unchecked. The picker has its
// own changed signal, so it is connected directly and not through its USER property.
SettingRow& SettingsTable::dateCaption(int purpose, QLabel* label, DatePicker* picker) {
    connectGuarded(picker, &DatePicker::changed, page, &SettingsPage::markModified);
    return add({.selector = SettingSelector::Caption,
                .purposes = {purpose},
                .controls = {label, picker},
                .label = label,
                .kind = RowKind::Date,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    QString text;
                    readCaptionFor(access, purpose, row.controls, 0, text);
                    if (text.isEmpty()) {
                        // The date in the picker is left as it was; only the check is removed, and
                        // an unchecked picker writes an empty caption whatever date it holds.
                        picker->setChecked(false);
                        return;
                    }
                    picker->setDate(textToDate(text));
                    picker->setChecked(true);
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    const QString text =
                        picker->isChecked() ? dateToText(picker->date()) : QString();
                    access.setCaptionByPurpose(purpose, text);
                })});
}

// Whole numbers round ties to even, as every value read does, and never
// show as "-0".
QString GridColumn::valueText(double value) const {
    // The scale turns the register's unit into the one shown. With scale 100, a value of 1250
    // becomes 12.5: two decimals show it as 12.50, and no decimals round the tie to 12. Negative
    // decimals leave the formatting to floatToText().
    const double shown = value / scale;
    if (decimals < 0)
        return floatToText(shown);
    return decimals == 0 ? QString::number(roundToInt(shown)) : fixedToText(shown, decimals);
}

namespace {

// Fills one cell by the kind of its column: a list belonging to the row, a number, or a caption.
// The list is tested first, so the column's selector plays no part where rowList is given.
void readGridCell(const SettingsAccessor& access, StringGrid* grid, const GridColumn& column,
                  int r) {
    const int purpose = column.purpose(r);
    if (column.rowList) {
        // A null list means that this grid row has none: the register is not asked for it, though
        // gridList() still counts the row's step.
        if (QComboBox* list = column.rowList(r))
            setItemIndexQuietly(list, roundToInt(readValueFor(access, purpose, {list})));
        return;
    }
    if (column.selector == SettingSelector::Value) {
        const double value = readValueFor(access, purpose, {grid}, column.column);
        grid->setCell(column.column, r, column.valueText(value));
        return;
    }
    QString text;
    readCaptionFor(access, purpose, {grid}, column.column, text);
    grid->setCell(column.column, r, column.tabSigns ? tabsToTabSigns(text) : text);
}

// The counterpart of readGridCell(), testing the kinds of column in the same order. A row without
// a list, or with nothing selected in it, sends nothing.
void writeGridCell(const SettingsAccessor& access, const StringGrid* grid, const GridColumn& column,
                   int r) {
    const int purpose = column.purpose(r);
    if (column.rowList) {
        const QComboBox* list = column.rowList(r);
        if (list && list->currentIndex() >= 0)
            access.setValueByPurpose(purpose, list->currentIndex());
        return;
    }
    const QString text = grid->cell(column.column, r);
    // A column with its own conversion gets the text as it stands, even when empty, and its result
    // is sent without applying the scale.
    if (column.selector == SettingSelector::Value && column.textToValue) {
        access.setValueByPurpose(purpose, column.textToValue(text, r));
        return;
    }
    // Undoes the division in valueText(): with scale 100, the text 12.5 is sent as 1250.
    if (column.selector == SettingSelector::Value) {
        // A cell is empty only where the register did not answer: its read gave 0.
        access.setValueByPurpose(purpose, text.isEmpty() ? 0 : textToFloat(text) * column.scale);
        return;
    }
    access.setCaptionByPurpose(purpose, column.tabSigns ? tabSignsToTabs(text) : text);
}

} // namespace

void SettingsTable::editCellsBy(StringGrid* grid, QList<GridColumn> columns) {
    connectGuarded(grid, &StringGrid::editorCreated, page,
                   [grid, columns](QLineEdit* editor, int col, int) {
                       // The reset comes before the column's own setup, so that what the column
                       // sets on the editor is not undone.
                       resetGridEditor(editor);
                       for (const GridColumn& column : columns) {
                           if (column.column == col && column.editor)
                               column.editor(editor, *grid, col);
                       }
                   });
}

// Binds a whole grid as one row of the table, counting one step for each grid row however many
// columns it has. Grid rows are numbered from 1, and column 0 takes the row captions.
SettingRow& SettingsTable::gridList(StringGrid* grid, int rows, QList<GridColumn> columns) {
    connectGuarded(grid, &StringGrid::editTextChanged, page, &SettingsPage::markModified);
    editCellsBy(grid, columns);
    QList<int> purposes;
    // Purposes are listed column by column, while reading and writing go row by row. With two
    // columns and three rows the list holds the first column's three purposes first, but the read
    // alternates between the columns.
    for (const GridColumn& column : columns)
        for (int r = 1; r <= rows; ++r)
            purposes.append(column.purpose(r));
    // The row as a whole carries the first column's selector; each cell is still read and written
    // by the selector of its own column.
    const SettingSelector selector =
        columns.isEmpty() ? SettingSelector::Caption : columns.front().selector;
    return add({.selector = selector,
                .purposes = purposes,
                .controls = {grid},
                .grid = grid,
                .gridRows = rows,
                .gridColumns = columns,
                .kind = RowKind::GridList,
                .steps = rows,
                .read =
                    [=](const SettingRow& row, const SettingsAccessor& access, RowSteps& progress) {
                        grid->setRowCounter(0);
                        for (int r = 1; r <= rows; ++r) {
                            for (const GridColumn& column : columns)
                                readGridCell(access, grid, column, r);
                            // The caption is asked for once the row's cells are filled, so the
                            // callback can build it from what was just read.
                            if (row.gridRowCaption)
                                grid->setCell(0, r, row.gridRowCaption(r));
                            progress.Step(1);
                        }
                    },
                .write =
                    [=](const SettingRow& row, const SettingsAccessor& access, RowSteps& progress) {
                        for (int r = 1; r <= rows; ++r) {
                            // With 10 rows of which the grid holds 4, All writes 10 and the other
                            // modes write 4. ShownEveryStep still reports 10 steps one by one;
                            // otherwise the skipped rows' steps are left to takeRest() in
                            // writeRow().
                            const bool written =
                                row.gridWrittenRows == WrittenRows::All || r <= grid->dataRows();
                            if (written) {
                                for (const GridColumn& column : columns)
                                    writeGridCell(access, grid, column, r);
                            }
                            if (written || row.gridWrittenRows == WrittenRows::ShownEveryStep)
                                progress.Step(1);
                        }
                    }});
}

// The field is found by its table address, so the row has no purposes. To place it with
// writeOrder() it must be named by the row itself.
SettingRow& SettingsTable::tableField(TableAddress field, QLabel* label, QWidget* editor) {
    reportChanges(editor);
    return add({.selector = SettingSelector::TableField,
                .field = field,
                .controls = {label, editor},
                .label = label,
                .kind = RowKind::TableField,
                .read = oneStep([=](const SettingRow& row, const SettingsAccessor& access) {
                    writeQuietly(editor,
                                 readTableFieldFor(access, field, row.controls, takeText(editor)));
                }),
                .write = oneStep([=](const SettingRow&, const SettingsAccessor& access) {
                    access.setTableField(field, takeText(editor));
                })});
}

// Both functions are called without a check, so neither may be empty. They get no progress object:
// all the steps are taken together after they return. With no purposes, such a row can be named in
// writeOrder() only by reference.
SettingRow& SettingsTable::custom(int steps, std::function<void(const SettingsAccessor&)> read,
                                  std::function<void(const SettingsAccessor&)> write) {
    const auto plain = [](std::function<void(const SettingsAccessor&)> body) -> Io {
        return [body = std::move(body)](const SettingRow&, const SettingsAccessor& access,
                                        RowSteps&) { body(access); };
    };
    return add({.selector = SettingSelector::Custom,
                .kind = RowKind::Custom,
                .steps = steps,
                .read = plain(std::move(read)),
                .write = plain(std::move(write))});
}

namespace {

bool matchesSelection(const QComboBox* list, bool indexItems, double value) {
    const int index = list->currentIndex();
    if (index < 0)
        return false;
    // The comparison is made in double, so a register value outside the range of int simply
    // matches no item. Rounding follows the usual ties-to-even mode, by which 2.5 matches item 2.
    const int item = indexItems ? index : list->itemData(index, Qt::UserRole).toInt();
    return item == std::nearbyint(value);
}

} // namespace

// A row without listed models belongs to every model.
bool SettingsTable::isForModel(const SettingRow& row) const {
    return row.rules.models.isEmpty() || row.rules.models.contains(page->Model() & 0xFF);
}

// The row's own read with the rules that complete it: what a list shows
// once they ran is what the read left (ListRead).
void SettingsTable::readRules(const SettingRow& row, const SettingsAccessor& access,
                              RowSteps& steps) const {
    const SettingRow::Rules& rules = row.rules;
    // By default an error leaves this method and ends the page's read. With readErrorClears an
    // EcrError empties the list instead, and the label and afterRead steps below still run; such a
    // row needs its list set.
    if (!rules.readErrorClears) {
        row.read(row, access, steps);
    } else {
        try {
            row.read(row, access, steps);
        } catch (const EcrError&) {
            setItemIndexQuietly(row.list, -1);
        }
    }
    if (rules.sharedLabel) {
        // The editors' own state: the page itself is disabled while it is read.
        const ControlList& editors = rules.labelEditors;
        // One usable editor is enough to keep the shared label enabled; it greys out when all of
        // them are disabled. WA_ForceDisabled marks a widget disabled explicitly, whereas
        // isEnabled() would also be false because of the disabled page.
        rules.sharedLabel->setEnabled(
            std::any_of(editors.begin(), editors.end(), [](const QWidget* editor) {
                return !editor->testAttribute(Qt::WA_ForceDisabled);
            }));
    }
    if (rules.afterRead)
        rules.afterRead();
}

// A list row keeps what its read found (ListRead).
void SettingsTable::readList(const SettingRow& row, const SettingsAccessor& access,
                             RowSteps& steps) const {
    if (!row.listRead) {
        readRules(row, access, steps);
        return;
    }
    ListRead& state = *row.listRead;
    // Forgets the earlier choice and match, keeping only how the items are compared. The object is
    // overwritten in place because the handler connected in add() holds a pointer to it.
    state = ListRead{.indexItems = state.indexItems};
    // Without this, a read that asks for no value would be judged by the value left over from a
    // row before it.
    access.forgetValueRead();
    readRules(row, access, steps);
    // A read that raised no value (a page's own rule) leaves the list to its row.
    const std::optional<SettingsAccessor::ValueRead> value = access.lastValueRead();
    state.unmatched =
        value && value->supported && !matchesSelection(row.list, state.indexItems, value->value);
    // Taken after afterRead has run, so a selection made by that rule counts as part of the read
    // and not as a change to be written.
    state.shownIndex = row.list->currentIndex();
}

void SettingsTable::readRow(const SettingRow& row, const SettingsAccessor& access,
                            ProgressWindow& progress) const {
    RowSteps steps(progress, row.steps);
    const SettingRow::Rules& rules = row.rules;
    // Only rows with listed models have their controls switched here. On another model the row is
    // greyed out and not read, but its steps are still taken, so the progress adds up to
    // stepCount().
    if (!rules.models.isEmpty()) {
        const bool has = isForModel(row);
        for (QWidget* control : row.controls)
            control->setEnabled(has);
        if (!has) {
            steps.takeRest();
            return;
        }
    }
    if (rules.beforeRead)
        rules.beforeRead();
    readList(row, access, steps);
    steps.takeRest();
}

void SettingsTable::writeRow(const SettingRow& row, const SettingsAccessor& access,
                             ProgressWindow& progress) const {
    RowSteps steps(progress, row.steps);
    // Null for rows other than lists, which makes keepsHeld false for them. If the register holds
    // 9 and the items stand for 1 to 3, an untouched list writes nothing and 9 survives. Picking
    // an item, even the one already shown, or a changed index makes the row write.
    const ListRead* state = row.listRead.get();
    // A list whose read matched no item: the register keeps what it holds.
    const bool keepsHeld = state && state->unmatched && !state->picked &&
                           row.list->currentIndex() == state->shownIndex;
    if (row.rules.writes && !keepsHeld && isForModel(row)) {
        if (row.rules.beforeWrite)
            row.rules.beforeWrite();
        row.write(row, access, steps);
    }
    // Skipped rows use up their steps too, so the progress ends at the same count whether or not
    // they were written.
    steps.takeRest();
}

// One accessor serves all the rows. An error that a row does not absorb is not caught here, so the
// rows after it stay unread.
void SettingsTable::read(ProgressWindow& progress) const {
    const SettingsAccessor access = page->access();
    for (const SettingRow& row : table) {
        nameEditorsByLabel(row, page); // by now the page has every row and its tab
        readRow(row, access, progress);
    }
}

// Call this once all rows are declared: the sequence replaces the table's own order, so a row
// added later would not be written. Each call starts the order afresh.
void SettingsTable::writeOrder(std::initializer_list<RowRef> order) {
    writeSequence.clear();
    for (const RowRef& ref : order) {
        const SettingRow* found = ref.row;
        for (const SettingRow& row : table) {
            // A purpose picks the first row that has it. Where two rows share a purpose, the later
            // one has to be named by reference.
            if (!found && row.purposes.contains(ref.purpose)) {
                found = &row;
                break;
            }
        }
        Q_ASSERT_X(found && !writeSequence.contains(found), "SettingsTable::writeOrder",
                   "a purpose no row has, or a row named twice");
        writeSequence.append(found);
    }
    // With no row named twice, equal sizes mean that each row appears exactly once.
    Q_ASSERT_X(writeSequence.size() == qsizetype(table.size()), "SettingsTable::writeOrder",
               "a row left out of the write order");
}

void SettingsTable::write(ProgressWindow& progress) const {
    const SettingsAccessor access = page->access();
    // No sequence given means the rows are written in the order they were declared.
    if (writeSequence.isEmpty()) {
        for (const SettingRow& row : table)
            writeRow(row, access, progress);
        return;
    }
    for (const SettingRow* row : writeSequence)
        writeRow(*row, access, progress);
}

// Includes rows that the model lacks or that are not written, since readRow() and writeRow() take
// their steps as well. One total therefore fits both a read and a write.
int SettingsTable::stepCount() const {
    int sum = 0;
    for (const SettingRow& row : table)
        sum += row.steps;
    return sum;
}

} // namespace ecr
