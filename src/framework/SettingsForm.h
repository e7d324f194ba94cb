#pragma once

// The form builder of the plain settings pages: one call makes a setting's
// label and editor, names them, places them and binds them as a row of the
// page's settings table, so that a page reads as its table, one line a
// setting:
//
//     SettingsForm form(this, settings);
//     form.indexList(56, "lblPrintCashierName", "Имя кассира:", "cbPrintCashierName", places);
//     form.checkBox(303, "chkQR", "Печать QR-кода с реквизитами чека");
//
// The rows are read and written in the order they are declared. Where they
// are shown is the section's: a section is the page itself or a panel, group
// box or scroll box opened in it, and arranges its rows as its options say.

#include "framework/SettingsTable.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

namespace ecr {

class DatePicker;

// An item of a value list: its text and the register's value it stands for.
struct ValueItem {
    QString text;
    int value;
};
using ValueItems = QList<ValueItem>;

// Items first to last, each showing and carrying its own number.
ValueItems numberItems(int first, int last);

// A check box on one bit of a bit field.
struct BitBox {
    int bit;
    const char* name;
    QString text;
};

// A setting as the form made it: its row of the settings table (for the row
// modifiers), its label (nullptr for a check box) and its editor.
template <class Editor> struct FormRow {
    SettingRow& setting;
    QLabel* label;
    Editor* editor;
};

// Two settings of one row under one label, each with its own list, the
// first list in the first editor column and the second in the second (as a
// receipt tape's setting and its journal tape's).
struct FormListPair {
    SettingRow& first;
    SettingRow& second;
    QLabel* label;
    QComboBox* firstList;
    QComboBox* secondList;
};

// How a section arranges what is added to it.
enum class FormLayout {
    Rows,       // a grid: each label at the left of its editor, the rest across both
    Stacked,    // one below the other, a label above its editor
    SideBySide, // one beside the other, sharing the width (panels)
    Columns,    // check boxes in a grid, column by column (see columnRows)
};

// Which part of a Rows section takes the width left over.
enum class SpareWidth {
    Labels,  // the labels' column: the editors stand at the right edge
    Editors, // the editors' column: they stretch with the page
    Right,   // none: labels and editors keep their width, the rest stays empty
};

struct FormOptions {
    FormLayout layout = FormLayout::Rows;
    SpareWidth spare = SpareWidth::Labels;
    // Around the section's contents; the style's margins when not given.
    std::optional<QMargins> margins;
    // The space left over stays empty after the last widget (below it, or at
    // its right side by side); without it the section's widgets share it (a
    // group box filling its page).
    bool emptyBelow = true;
    // Between two widgets side by side, beyond the layout's spacing.
    int gap = 0;
    // Lists: their minimum width (0: the usual editor width), and whether
    // they are as wide as their longest item.
    int listWidth = 0;
    bool listsFitItems = true;
    // Lists: exactly listWidth wide, whatever their items.
    bool listsFixed = false;
    // Rows: the purposes of the rows in the order they are shown, where that
    // is not the order they are read in; every one must be a row of the
    // section (asserted). Tab follows the order shown.
    QList<int> shownOrder;
    // Rows: the space between two rows (the style's when not given), how the
    // editors stand in their column, and the labels' column's least width.
    std::optional<int> rowSpacing;
    Qt::Alignment editorAlignment = {};
    int labelsMinWidth = 0;
    // Columns: the rows of a column; the boxes fill a column before the
    // next, in shownOrder where given (every box's purpose, asserted), else
    // in the order they are declared. gap is the space between columns.
    int columnRows = 1;
    // Columns: the columns share the width evenly; without it they keep
    // their own widths.
    bool evenColumns = true;
    // Rows: the space between two columns (the style's when not given).
    std::optional<int> columnSpacing;
};

class SettingsForm;

// A part of a page that rows are added to. Every row call makes the label
// and editor in the section, names them, binds them as a row of the page's
// settings table (read and written in the order of the calls, whichever
// section they are in) and returns the row.
class FormSection {
public:
    FormSection(const FormSection&) = delete;
    FormSection& operator=(const FormSection&) = delete;
    virtual ~FormSection();

    // A list whose item index is the register's value; items in that order.
    FormRow<QComboBox> indexList(int purpose, const char* labelName, const QString& text,
                                 const char* listName, const QStringList& items);
    // A list whose items carry the register's values.
    FormRow<QComboBox> valueList(int purpose, const char* labelName, const QString& text,
                                 const char* listName, const ValueItems& items,
                                 NoSelection none = NoSelection::SendsNothing);
    // A check box with its caption at the left, across the section.
    FormRow<QCheckBox> checkBox(int purpose, const char* name, const QString& text,
                                CheckRule rule = CheckRule::AboveZero);
    // A check box with its caption on one line, the box at its right.
    FormRow<QCheckBox> oneLineCheckBox(int purpose, const char* name, const QString& text,
                                       CheckRule rule = CheckRule::AboveZero);
    // A text the register keeps as a caption, in a line edit.
    FormRow<QLineEdit> textEdit(int purpose, const char* labelName, const QString& text,
                                const char* editName);
    // In a Rows section: two lists beside one label (see FormListPair). Once
    // a section has them, its single editors span both editor columns. The
    // label greys out only when both settings are unavailable.
    FormListPair listPair(int firstPurpose, int secondPurpose, const char* labelName,
                          const QString& text, const char* firstName, const char* secondName,
                          const ValueItems& firstItems, const ValueItems& secondItems,
                          NoSelection none = NoSelection::SendsNothing);
    // In a Rows section: a caption kept in a line edit editWidth wide at the
    // right of a row's list, under the list's label; the list gives up the
    // edit's width so that the two stand as wide as a list. The label greys
    // out only when both settings are unavailable.
    FormRow<QLineEdit> captionBeside(const FormRow<QComboBox>& list, int purpose,
                                     const char* editName, int editWidth);
    // In a Rows section: captions over the two editor columns, centred; its
    // row is ColumnHeads in shownOrder.
    static constexpr int ColumnHeads = -2;
    void columnHeads(const char* firstName, const QString& first, const char* secondName,
                     const QString& second);
    // Check boxes on the bits of one value, one below the other.
    SettingRow& bitField(int purpose, const QList<BitBox>& boxes);
    // A number in an editor made in this section's widget() by a factory of
    // framework/WizardControls.h, at least the usual editor width.
    template <class Editor>
    FormRow<Editor> number(int purpose, const char* labelName, const QString& text,
                           Editor* editor) {
        QLabel* label = newLabel(labelName, text);
        placeRow(label, editor, purpose);
        return {bindNumber(purpose, label, editor), label, editor};
    }
    // A row the page binds itself, for a rule of its own: the editor made in
    // this section's widget(), bind(label, editor) returning its table row.
    template <class Editor, class Bind>
    FormRow<Editor> ownRow(int purpose, const char* labelName, const QString& text, Editor* editor,
                           Bind bind) {
        QLabel* label = newLabel(labelName, text);
        placeRow(label, editor, purpose);
        return {bind(label, editor), label, editor};
    }
    // A date kept as a caption, in a picker inside its own borderless panel.
    FormRow<DatePicker> dateCaption(int purpose, const char* labelName, const QString& text,
                                    const char* panelName, const char* pickerName);

    // Opens a section inside this one; rows go where their section is.
    FormSection& panel(const char* name, const FormOptions& options = {});
    FormSection& groupBox(const char* name, const QString& title, const FormOptions& options = {});
    // A borderless scroll box (never scrolling sideways) across this section;
    // the section returned is its contents.
    FormSection& scrollBox(const char* name, const FormOptions& contents = {});
    // A borderless scroll box across this section, scrolling both ways (only
    // down where not sideways); the section returned is its contents, a
    // panel named panelName.
    FormSection& scrollPanel(const char* name, const char* panelName,
                             const FormOptions& contents = {}, bool sideways = true);
    // A section whose layout stands in this one's directly, its widgets in
    // this section's widget: a panel without a widget of its own.
    FormSection& nested(const FormOptions& options = {});
    // In a Rows section: the editors of the rows that follow stand one below
    // the other in this borderless panel, beside their labels.
    void editorPanel(const char* name);

    // How a widget of this section stands in its cell, where the section's
    // options do not say it.
    void align(QWidget* widget, Qt::Alignment alignment);

    QWidget* widget() const { return host; }

protected:
    // nested: the section's layout goes into its opener's, not onto host.
    FormSection(SettingsForm& form, QWidget* host, const FormOptions& options, bool nested = false);

private:
    friend class SettingsForm;

    QLabel* newLabel(const char* name, const QString& text);
    // A drop-down list as wide as the section's options say.
    QComboBox* newList(const char* name);
    // A label and its editor as one row (purpose: the row's, for shownOrder).
    void placeRow(QLabel* label, QWidget* editor, int purpose);
    void useTwoEditorColumns();
    // A widget standing alone, across the section.
    void placeWide(QWidget* widget);
    void placeWide(QLayout* layout);
    // A check box of a Columns section at its place.
    void placeInColumns(QWidget* check, int purpose);
    QLayout* layout() const;
    void remember(int order, QWidget* editor, const FormSection* section = nullptr);
    SettingRow& bindNumber(int purpose, QLabel* label, QWidget* editor);
    FormSection& open(QWidget* widget, QWidget* contents, const FormOptions& options);
    int gridRowFor(int purpose);
    void keepSpaceBelow();
    // The editors in the order they are shown, for the Tab order.
    void collectShown(QList<QWidget*>& editors) const;

    SettingsForm& form;
    QWidget* host;
    FormOptions options;
    QGridLayout* grid = nullptr;
    QBoxLayout* box = nullptr;
    int nextRow = 0;
    int editorColumns = 1;              // 2 once the section has a list pair or column heads
    QBoxLayout* editorColumn = nullptr; // editorPanel's
    QWidget* editorColumnPanel = nullptr;
    int editorColumnFirstRow = 0;
    // What this section shows, in order: its editors and the sections opened in it.
    struct Shown {
        int order;
        QWidget* editor;
        const FormSection* section;
    };
    QList<Shown> shown;

    // Sections laid out as cells: rows of several settings side by side.
public:
    // In a Rows section: the next row call places its label (or its check
    // box alone) in this cell and its editor in the next column. A section
    // placed by cells is placed by cells throughout.
    FormSection& cell(int row, int column);
    // In a Rows section: a widget made in widget() in this cell; a borderless
    // panel of several editors joins the Tab order editor by editor.
    void putInCell(int row, int column, QWidget* widget);

private:
    void rememberCell(int row, int column, QWidget* widget);
    struct Cell {
        int row;
        int column;
    };
    std::optional<Cell> nextCell;
};

// The page's form: the page itself is its first section. When it goes out of
// scope (at the end of the page's constructor) Tab moves through the plain
// editors (lists, edits, check boxes) in the order they are shown.
class SettingsForm : public FormSection {
public:
    SettingsForm(WizardTablePage* page, SettingsTable& settings, const FormOptions& options = {});
    ~SettingsForm() override;

private:
    friend class FormSection;

    WizardTablePage* formPage;
    SettingsTable& settings;
    std::deque<std::unique_ptr<FormSection>> sections;
};

} // namespace ecr
