#pragma once

#include "core/SettingSelector.h"
#include "driver/SettingsAccess.h"
#include "framework/SettingControls.h"
#include "framework/SettingsPage.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace ecr {

class ProgressWindow;
class DatePicker;
class StringGrid;

// What a row is, as the catalogue names it (rowKindText).
enum class RowKind {
    IndexList,
    ValueList,
    CheckBox,
    BitField,
    Number,
    Text,
    Date,
    GridList,
    TableField,
    Custom,
};

// The catalogue's name of a kind ("index list", "check box", ...).
QString rowKindText(RowKind kind);

// The progress steps of one row. A row of several steps may take them as it
// goes; the table takes whatever it has not taken once it is done, and a row
// can take no more than it has, so a pass always advances by stepCount.
class RowSteps {
public:
    void Step(int increment = 1);

private:
    friend class SettingsTable;
    RowSteps(ProgressWindow& progress, int steps)
        : progress(progress)
        , left(steps) {}
    void takeRest() { Step(left); }

    ProgressWindow& progress;
    int left;
};

// How a value becomes a check box's tick.
enum class CheckRule {
    AboveZero, // ticked when the value, rounded, is above 0; written 1 or 0
    NonZero,   // ticked when the value as read is not 0; written 1 or 0
    Inverted,  // ticked when the value, rounded, is 0; written 0 or 1
    One,       // ticked only when the value, rounded, is 1; written 1 or 0
};

// How a grid column's in-place editor is set up for its cells (its input
// filter, its text limit), after the grid has dropped what the editor was
// given for another cell.
using GridEditorSetup = std::function<void(QLineEdit* editor, const StringGrid& grid, int col)>;

// One column of a grid list: data row r shows purpose base + r. The column
// is the one place its purposes are stated: reading, writing, the page's own
// rules and the catalogue all take them from purpose(r).
struct GridColumn {
    int column;
    int purposeBase;
    SettingSelector selector = SettingSelector::Caption;
    // A tab inside a text is shown as the tab sign and turned back on writing.
    bool tabSigns = false;
    // Value columns: decimals shown, or -1 for the general format.
    int decimals = -1;
    // Value columns: the register keeps the value multiplied by this (a rate
    // in hundredths of a per cent: 100); the cell shows it divided.
    double scale = 1;
    // A second range of purposes: rows from laterFrom on show laterBase + r
    // (0: the column has one range).
    int laterFrom = 0;
    int laterBase = 0;
    // A value column edited through a list laid over each cell: the list of
    // row r (nullptr for none), its item index the value. With no selection
    // nothing is written for the row.
    std::function<QComboBox*(int r)> rowList;
    // The in-place editor of the column's cells; none: no filter, no limit.
    GridEditorSetup editor;
    // A value column's register value for the text of row r's cell; none:
    // the text as a number, an empty cell 0. May refuse a text (EcrError).
    std::function<double(const QString& text, int r)> textToValue;

    int purpose(int r) const {
        return laterFrom > 0 && r >= laterFrom ? laterBase + r : purposeBase + r;
    }
    // A value column's cell text for a register value.
    QString valueText(double value) const;
};

// Which data rows of a grid list are written.
enum class WrittenRows {
    All,            // every row, as the register expects
    Shown,          // only the rows the grid shows; the others take no step
    ShownEveryStep, // only the rows the grid shows; every row takes its step
};

// What the last read of a list row found, for the rule that a list writes
// the register's value back only as it was read: a list whose read value
// matched none of its items (whatever it then shows) is written only when the
// user picked an item or a page rule changed the selection since. A setting
// the register lacks is written as the list says, and refused.
struct ListRead {
    bool indexItems = false; // the item index is the value; else items carry values
    bool unmatched = false;  // the register holds a value no item carries
    int shownIndex = -1;     // the selection the read left
    bool picked = false;     // the user chose an item since the read
};

// One row of a settings table: what it selects, the controls that show it
// (greyed out together when the register lacks it, in this order for the
// reads of SettingControls.h), its progress steps, and how the register's
// value becomes the editors' state and back.
//
// A page's rules on a row are modifiers: the table applies them around the
// row's own read and write, in the order they are listed below, and takes
// the row's steps itself, whatever a rule does.
struct SettingRow {
    SettingSelector selector = SettingSelector::Value;
    QList<int> purposes; // value or caption purposes, in the order read
    TableAddress field;  // for table fields
    ControlList controls;
    QLabel* label = nullptr;            // names the setting in the catalogue
    QComboBox* list = nullptr;          // a list's items go into the catalogue
    std::shared_ptr<ListRead> listRead; // index and value lists
    StringGrid* grid = nullptr;
    int gridRows = 0;
    QList<GridColumn> gridColumns;
    std::function<QString(int r)> gridRowCaption; // the first column's text of data row r
    WrittenRows gridWrittenRows = WrittenRows::All;
    RowKind kind = RowKind::Custom;
    int steps = 1;
    using Io = std::function<void(const SettingRow&, const SettingsAccessor&, RowSteps&)>;
    Io read;
    Io write;

    // The page's rules on the row, set by the modifiers below.
    struct Rules {
        QList<int> models;                     // empty: every model
        std::function<void()> beforeRead;      // before each read
        std::function<double(double)> readMap; // the register's value to the value shown
        bool readErrorClears = false;          // a device error on read clears the list
        QLabel* sharedLabel = nullptr;         // see sharesLabel
        ControlList labelEditors;              // see sharesLabel
        std::function<void()> afterRead;       // after each read
        bool writes = true;                    // see shownOnly
        std::function<void()> beforeWrite;     // before each write
    } rules;

    // The editor goes first in the controls, so that a plain edit takes the
    // register's maximum length.
    SettingRow& editorFirst();
    // More controls that grey out with the row.
    SettingRow& alsoGreys(std::initializer_list<QWidget*> more);
    // Only these models (low 8 bits) have the setting: for the others it is
    // neither read nor written and its controls are disabled; for these they
    // are enabled before each read.
    SettingRow& onlyForModels(std::initializer_list<int> models);
    // Runs before each read of the row.
    SettingRow& beforeRead(std::function<void()> rule);
    // A value row shows map(value) for the register's value.
    SettingRow& mapRead(std::function<double(double value)> map);
    // A list row whose read the register may refuse with any error: the list
    // then shows no selection (and so writes nothing) and the page reads on.
    SettingRow& readErrorClears();
    // The row's label names the settings of several rows, whose editors are
    // editors: a read greys out only this row's editor, and after the read
    // the label is enabled when any of editors is, so that it greys out only
    // when the register has none of them.
    SettingRow& sharesLabel(ControlList editors);
    // Runs after each read of the row that raised no error.
    SettingRow& afterRead(std::function<void()> rule);
    // A setting the page shows and never writes: its write step makes no call.
    SettingRow& shownOnly();
    // Runs before each write of the row.
    SettingRow& beforeWrite(std::function<void()> rule);
    // A grid list: the first column of each data row read shows caption(r).
    SettingRow& rowCaptions(std::function<QString(int r)> caption);
    // What a custom row shows, for the catalogue.
    SettingRow& describedAs(RowKind kind, SettingSelector selector, QList<int> purposes,
                            ControlList controls, QLabel* label = nullptr);
    // A grid list: which of its rows are written.
    SettingRow& writesRows(WrittenRows rows);
};

// A row named in a write order: by its purpose, or the row itself where it
// has none (a table field, a custom row).
struct RowRef {
    RowRef(int purpose)
        : purpose(purpose) {}
    RowRef(const SettingRow& row)
        : row(&row) {}
    int purpose = -1;
    const SettingRow* row = nullptr;
};

// What a value list writes while it shows no selection for a setting the
// register lacks (a value it holds that no item carries is never written
// unless the user changes the list).
enum class NoSelection {
    SendsNothing,   // nothing
    SendsFirstItem, // the first item's value, as ComboValue gives it
};

// Passes on the change signal of any bound editor, whatever its arguments,
// as one typed signal, which the table connects to the page's markModified.
class EditorChangeRelay : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

// A page's settings table. Reading and writing walk the rows in order; every
// editor a row binds reports the user's changes to the page's markModified,
// and nothing a read puts into an editor reports a change.
//
// Plain editors are bound through their USER property (QLineEdit::text,
// QAbstractButton::checked, QSpinBox::value, the number edits' Value), so a
// number row serves any of them: a text shows the number in the user's
// format, an integer the number rounded, a Boolean "above 0".
class SettingsTable {
public:
    explicit SettingsTable(SettingsPage* page);

    // A list whose item index is the value. With no selection nothing is
    // written. A register value that matched no item is kept (ListRead).
    SettingRow& indexList(int purpose, QLabel* label, QComboBox* combo);
    // A list whose items carry the register's values (addComboValue); with
    // no selection nothing is written unless the page says otherwise. A
    // register value that matched no item is kept (ListRead).
    SettingRow& valueList(int purpose, QLabel* label, QComboBox* combo,
                          NoSelection none = NoSelection::SendsNothing);
    SettingRow& checkBox(int purpose, QAbstractButton* check,
                         CheckRule rule = CheckRule::AboveZero);
    // Several check boxes on the bits of one value: box i on bit bits[i].
    // Bits no box shows are written back as they were read.
    SettingRow& bitField(int purpose, QLabel* label, QList<std::pair<int, QAbstractButton*>> bits);
    // A number in any editor with a USER property (see above). Bounds, where
    // given, go into the editor's MinValue and MaxValue.
    SettingRow& number(int purpose, QLabel* label, QWidget* editor);
    SettingRow& number(int purpose, QLabel* label, QWidget* editor, double minimum, double maximum);
    // A whole number in a plain edit: the register's value rounded (ties to
    // even) as a decimal integer, written from the text as one.
    SettingRow& integerText(int purpose, QLabel* label, QLineEdit* edit);
    // A text in an editor's USER property. Pass the editor first
    // (editorFirst) where it must take the register's maximum length.
    SettingRow& caption(int purpose, QLabel* label, QWidget* editor);
    // A date kept as a caption in the short date format; an empty caption
    // clears the picker's check box, and a cleared one writes empty text.
    SettingRow& dateCaption(int purpose, QLabel* label, DatePicker* picker);
    // A grid of rows data rows, one step per row: each column reads its
    // purpose of row r into cell (column, r) for r = 1 .. rows. The grid's row
    // counter is reset first, so the grid shows as many rows as the register
    // answered names; the grid keeps the cells of the rows below the last
    // shown. Every row is written, as the register expects, with what its
    // read gave unless the user edited it (an absent setting: an empty text,
    // or 0, which the register refuses). Each column sets up the in-place
    // editor of its cells (GridColumn::editor).
    SettingRow& gridList(StringGrid* grid, int rows, QList<GridColumn> columns);
    // Sets up grid's editor by the columns, for a grid a page reads itself.
    void editCellsBy(StringGrid* grid, QList<GridColumn> columns);
    // A field of the device table, as the editor's USER property text.
    SettingRow& tableField(TableAddress field, QLabel* label, QWidget* editor);
    // Anything else: steps of its own (the table takes them), read and write
    // given the access layer. Name what it shows for the catalogue with
    // describedAs on the returned row.
    SettingRow& custom(int steps, std::function<void(const SettingsAccessor&)> read,
                       std::function<void(const SettingsAccessor&)> write);

    // Writes in this order rather than the read order, for a register that
    // takes the page's settings in an order of its own. Every row once.
    void writeOrder(std::initializer_list<RowRef> order);

    void read(ProgressWindow& progress) const;
    void write(ProgressWindow& progress) const;
    int stepCount() const;
    const std::deque<SettingRow>& rows() const { return table; }

private:
    // A list row keeps what its read found (ListRead).
    enum class ListItems { None, Indexes, Values };
    SettingRow& add(SettingRow row, ListItems items = ListItems::None);
    void readRow(const SettingRow& row, const SettingsAccessor& access,
                 ProgressWindow& progress) const;
    void readRules(const SettingRow& row, const SettingsAccessor& access, RowSteps& steps) const;
    void readList(const SettingRow& row, const SettingsAccessor& access, RowSteps& steps) const;
    void writeRow(const SettingRow& row, const SettingsAccessor& access,
                  ProgressWindow& progress) const;
    bool isForModel(const SettingRow& row) const;
    void reportChanges(QWidget* editor) const;

    SettingsPage* page;
    EditorChangeRelay* changes;   // every bound editor's change, to the page's markModified
    std::deque<SettingRow> table; // rows stay where they are as rows are added
    QList<const SettingRow*> writeSequence; // empty: the read order
};

// A page that is its settings table: reading, writing and the step count
// follow the table, so the page only builds its controls and lists its rows.
class WizardTablePage : public SettingsPage {
    Q_OBJECT

public:
    using SettingsPage::SettingsPage;

    void readSettings(ProgressWindow& progress) override { settings.read(progress); }
    void writeSettings(ProgressWindow& progress) override { settings.write(progress); }
    int stepCount() const override { return settings.stepCount(); }
    const SettingsTable* Settings() const override { return &settings; }

protected:
    SettingsTable settings{this};
};

} // namespace ecr
