/*
 * Builds a settings page in code: one call makes a label and its editor, puts them into the
 * section's grid or box and binds them to a row of the settings table. Rows are read in the order
 * of these calls, while shownOrder or cell() may put them elsewhere on screen. Placing an editor
 * therefore leaves an entry in shown, and a section opened inside another is linked to its
 * parent's entry. The form's destructor follows those entries through the inner sections and
 * corrects the Tab order, so the form must go after the last row is made and while the page still
 * exists.
 */
#include "framework/SettingsForm.h"

#include "framework/ControlHelpers.h"
#include "framework/WizardControls.h"
#include "platform/DatePicker.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <algorithm>
#include <utility>

namespace ecr {

// Both ends are included: numberItems(1, 3) gives "1", "2" and "3" with the values 1, 2 and 3. If
// first is above last, the list is empty.
ValueItems numberItems(int first, int last) {
    ValueItems items;
    for (int n = first; n <= last; ++n)
        items.append({QString::number(n), n});
    return items;
}

FormSection::FormSection(SettingsForm& form, QWidget* host, const FormOptions& options, bool nested)
    : form(form)
    , host(host)
    , options(options) {
    // A widget can have only one top layout. A nested section shares its host with the section
    // around it, so its layout starts without an owner and is added to the outer layout by
    // nested().
    QWidget* owner = nested ? nullptr : host;
    if (options.layout == FormLayout::Rows || options.layout == FormLayout::Columns) {
        grid = new QGridLayout(owner);
        if (options.layout == FormLayout::Columns && options.gap > 0)
            grid->setHorizontalSpacing(options.gap);
        // The stretched column takes the spare width: 0 is the labels, 1 the editors, and
        // otherwise 2, an empty column to the right that keeps labels and editors together at the
        // left.
        if (options.layout == FormLayout::Rows)
            grid->setColumnStretch(options.spare == SpareWidth::Labels    ? 0
                                   : options.spare == SpareWidth::Editors ? 1
                                                                          : 2,
                                   1);
    } else {
        box = new QBoxLayout(options.layout == FormLayout::Stacked ? QBoxLayout::TopToBottom
                                                                   : QBoxLayout::LeftToRight,
                             owner);
        // This stretch must remain the last item of the box; placeWide() inserts before it.
        if (options.emptyBelow)
            box->addStretch(1);
    }
    if (options.margins)
        layout()->setContentsMargins(*options.margins);
    if (grid && options.rowSpacing)
        grid->setVerticalSpacing(*options.rowSpacing);
    if (grid && options.labelsMinWidth > 0)
        grid->setColumnMinimumWidth(0, options.labelsMinWidth);
    // Comes after the gap was applied above, so in a Columns section an explicit columnSpacing
    // wins over gap.
    if (grid && options.columnSpacing)
        grid->setHorizontalSpacing(*options.columnSpacing);
}

QLayout* FormSection::layout() const {
    if (grid)
        return grid;
    return box;
}

FormSection::~FormSection() = default;

// The order of calls on a section matters: binding adds the row to the settings table at once, and
// the position on screen is settled separately from purpose.
FormRow<QComboBox> FormSection::indexList(int purpose, const char* labelName, const QString& text,
                                          const char* listName, const QStringList& items) {
    QLabel* label = newLabel(labelName, text);
    QComboBox* list = newList(listName);
    setComboItems(list, items);
    placeRow(label, list, purpose);
    return {form.settings.indexList(purpose, label, list), label, list};
}

FormRow<QComboBox> FormSection::valueList(int purpose, const char* labelName, const QString& text,
                                          const char* listName, const ValueItems& items,
                                          NoSelection none) {
    QLabel* label = newLabel(labelName, text);
    QComboBox* list = newList(listName);
    for (const ValueItem& item : items)
        addComboValue(list, item.text, item.value);
    placeRow(label, list, purpose);
    return {form.settings.valueList(purpose, label, list, none), label, list};
}

// The caption belongs to the check box, so the returned row has no label. Only a Columns section
// looks up the place by purpose; elsewhere the box takes the next free row or a pending cell.
FormRow<QCheckBox> FormSection::checkBox(int purpose, const char* name, const QString& text,
                                         CheckRule rule) {
    QCheckBox* check = newLeftCaptionCheckBox(host, name, text);
    if (options.layout == FormLayout::Columns)
        placeInColumns(check, purpose);
    else
        placeWide(check);
    return {form.settings.checkBox(purpose, check, rule), nullptr, check};
}

FormRow<QCheckBox> FormSection::oneLineCheckBox(int purpose, const char* name, const QString& text,
                                                CheckRule rule) {
    QCheckBox* check = newCheckBox(host, name, text);
    placeWide(check);
    return {form.settings.checkBox(purpose, check, rule), nullptr, check};
}

FormRow<QLineEdit> FormSection::textEdit(int purpose, const char* labelName, const QString& text,
                                         const char* editName) {
    QLabel* label = newLabel(labelName, text);
    QLineEdit* edit = newEdit(host, editName);
    placeRow(label, edit, purpose);
    return {form.settings.caption(purpose, label, edit), label, edit};
}

// Two settings on one grid row under one label. Only firstPurpose is looked up in shownOrder;
// secondPurpose needs no entry there. Both lists are remembered with the same row, so Tab goes
// from the first to the second.
FormListPair FormSection::listPair(int firstPurpose, int secondPurpose, const char* labelName,
                                   const QString& text, const char* firstName,
                                   const char* secondName, const ValueItems& firstItems,
                                   const ValueItems& secondItems, NoSelection none) {
    useTwoEditorColumns();
    QLabel* label = newLabel(labelName, text);
    QComboBox* firstList = newList(firstName);
    QComboBox* secondList = newList(secondName);
    for (const ValueItem& item : firstItems)
        addComboValue(firstList, item.text, item.value);
    for (const ValueItem& item : secondItems)
        addComboValue(secondList, item.text, item.value);
    const int row = gridRowFor(firstPurpose);
    grid->addWidget(label, row, 0);
    grid->addWidget(firstList, row, 1);
    grid->addWidget(secondList, row, 2);
    remember(row, firstList);
    remember(row, secondList);
    SettingRow& first = form.settings.valueList(firstPurpose, label, firstList, none);
    SettingRow& second = form.settings.valueList(secondPurpose, label, secondList, none);
    // first is used after second has been added, so the settings table must keep its rows in place
    // as it grows. Both rows get the same editors, because the label stands for the two lists
    // together.
    first.sharesLabel({firstList, secondList});
    second.sharesLabel({firstList, secondList});
    return {first, second, label, firstList, secondList};
}

// Puts an edit into the grid cell of a list already placed, and narrows the list so that the pair
// keeps the section's list width: with a listWidth of 200 and an editWidth of 60 the list gets
// 139, plus 1 for the gap. The list must lie directly in this section's grid, not in an editor
// panel, since its cell is looked up there.
FormRow<QLineEdit> FormSection::captionBeside(const FormRow<QComboBox>& list, int purpose,
                                              const char* editName, int editWidth) {
    Q_ASSERT_X(grid && options.layout == FormLayout::Rows, "SettingsForm",
               "a caption beside a list outside a Rows section");
    constexpr int Gap = 1;
    QLineEdit* edit = newEdit(host, editName);
    edit->setFixedWidth(editWidth);
    list.editor->setFixedWidth(options.listWidth - editWidth - Gap);
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    const int at = grid->indexOf(list.editor);
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    // The position has to be read before this, as taking the item out loses it. takeAt() hands
    // over the layout item, which is deleted here; the list widget itself lives on and moves into
    // the pair.
    delete grid->takeAt(at);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(Gap);
    pair->addWidget(list.editor);
    pair->addWidget(edit);
    grid->addLayout(pair, row, column, rowSpan, columnSpan, options.editorAlignment);
    remember(row, edit);
    const ControlList shared = {list.editor, edit};
    list.setting.sharesLabel(shared);
    SettingRow& caption = form.settings.caption(purpose, list.label, edit);
    caption.sharesLabel(shared);
    return {caption, list.label, edit};
}

void FormSection::columnHeads(const char* firstName, const QString& first, const char* secondName,
                              const QString& second) {
    useTwoEditorColumns();
    // ColumnHeads is passed in place of a purpose, so shownOrder can position the heads like a
    // row. They are not remembered, since labels take no part in the Tab order.
    const int row = gridRowFor(ColumnHeads);
    grid->addWidget(newLabel(firstName, first), row, 1, Qt::AlignHCenter);
    grid->addWidget(newLabel(secondName, second), row, 2, Qt::AlignHCenter);
}

// Holds for the rest of the section: editors placed later by placeRow() span both columns. The
// labels must have the spare width, because the other choices would stretch just one of the two
// editor columns and make them uneven.
void FormSection::useTwoEditorColumns() {
    Q_ASSERT_X(grid && options.spare == SpareWidth::Labels, "SettingsForm",
               "two editor columns outside a Rows section whose labels take the spare width");
    editorColumns = 2;
}

// Each bit gets its own check box on its own row, but all of them are bound as one setting, so the
// purpose is given to the table once.
SettingRow& FormSection::bitField(int purpose, const QList<BitBox>& boxes) {
    QList<std::pair<int, QAbstractButton*>> bits;
    for (const BitBox& bit : boxes) {
        QCheckBox* check = newLeftCaptionCheckBox(host, bit.name, bit.text);
        placeWide(check);
        bits.append({bit.bit, check});
    }
    return form.settings.bitField(purpose, nullptr, bits);
}

FormRow<DatePicker> FormSection::dateCaption(int purpose, const char* labelName,
                                             const QString& text, const char* panelName,
                                             const char* pickerName) {
    QLabel* label = newLabel(labelName, text);
    DatePicker* picker = newDatePicker(host, panelName, pickerName);
    // The widget around the picker goes into the layout, while the setting is bound to the picker
    // itself.
    placeRow(label, picker->parentWidget(), purpose);
    return {form.settings.dateCaption(purpose, label, picker), label, picker};
}

// Only binds; the caller has placed the editor. The minimum width is raised to UsualEditorWidth
// but never lowered.
SettingRow& FormSection::bindNumber(int purpose, QLabel* label, QWidget* editor) {
    editor->setMinimumWidth(std::max(editor->minimumWidth(), UsualEditorWidth));
    return form.settings.number(purpose, label, editor);
}

FormSection& FormSection::panel(const char* name, const FormOptions& options) {
    QWidget* panel = newPanel(host, name);
    return open(panel, panel, options);
}

FormSection& FormSection::groupBox(const char* name, const QString& title,
                                   const FormOptions& options) {
    QGroupBox* group = newGroupBox(host, name, title);
    return open(group, group, options);
}

// The scroll area is what this section places, while the new section builds its rows on the widget
// inside it. setWidget() gives that widget to the scroll area, which then owns it.
FormSection& FormSection::scrollBox(const char* name, const FormOptions& contents) {
    QScrollArea* scroll = newScrollBox(host, name, false);
    auto* scrolled = new QWidget;
    scroll->setWidget(scrolled);
    return open(scroll, scrolled, contents);
}

FormSection& FormSection::scrollPanel(const char* name, const char* panelName,
                                      const FormOptions& contents, bool sideways) {
    QScrollArea* scroll = newScrollBox(host, name, sideways);
    QWidget* scrolled = newPanel(scroll, panelName);
    scroll->setWidget(scrolled);
    return open(scroll, scrolled, contents);
}

// A section with its own layout but no widget of its own: its controls are children of the same
// host. placeWide() has just added an entry without an editor, and that entry must get its section
// at once, because collectShown() would otherwise use the null editor.
FormSection& FormSection::nested(const FormOptions& options) {
    form.sections.push_back(
        std::unique_ptr<FormSection>(new FormSection(form, host, options, true)));
    FormSection& section = *form.sections.back();
    placeWide(section.layout());
    shown.last().section = &section;
    return section;
}

void FormSection::align(QWidget* widget, Qt::Alignment alignment) {
    layout()->setAlignment(widget, alignment);
}

// From here on placeRow() stacks its editors in this one panel, beside labels that keep their own
// grid rows. The panel starts at the next free row, so earlier rows are unaffected.
void FormSection::editorPanel(const char* name) {
    Q_ASSERT_X(grid, "SettingsForm", "an editor panel outside a Rows section");
    editorColumnPanel = newPanel(host, name);
    editorColumn = new QVBoxLayout(editorColumnPanel);
    editorColumn->setContentsMargins(0, 0, 0, 0);
    editorColumnFirstRow = nextRow;
}

FormSection& FormSection::open(QWidget* widget, QWidget* contents, const FormOptions& options) {
    // Placing must come before the section is made. Once a panel in a cell had a layout,
    // rememberCell() would record the panel's editors instead of the panel; with none there yet,
    // no entry would be added and shown.last() would be the wrong one.
    placeWide(widget);
    // The form owns the sections through pointers, so references handed out earlier stay valid as
    // more are added.
    form.sections.push_back(std::unique_ptr<FormSection>(new FormSection(form, contents, options)));
    FormSection& section = *form.sections.back();
    shown.last().section = &section;
    return section;
}

QLabel* FormSection::newLabel(const char* name, const QString& text) {
    return NewLabel(host, name, text);
}

QComboBox* FormSection::newList(const char* name) {
    QComboBox* list = newDropDownList(host, name);
    // A fixed width takes precedence over the minimum. A listWidth of 0 leaves the list's own
    // minimum, unless listsFixed is set.
    if (options.listsFixed)
        list->setFixedWidth(options.listWidth);
    else if (options.listWidth > 0)
        list->setMinimumWidth(options.listWidth);
    if (options.listsFitItems)
        setComboWidthToContents(list);
    return list;
}

// Tries three places in turn: a pending cell, with the editor one column to the right of the
// label; a box, where label and editor follow one another; or a grid row found by purpose.
void FormSection::placeRow(QLabel* label, QWidget* editor, int purpose) {
    if (nextCell) {
        // Reading the cell also clears it, so one cell() call serves one placement.
        const Cell at = *std::exchange(nextCell, std::nullopt);
        grid->addWidget(label, at.row, at.column);
        putInCell(at.row, at.column + 1, editor);
        return;
    }
    if (!grid) {
        placeWide(label);
        placeWide(editor);
        return;
    }
    const int row = gridRowFor(purpose);
    grid->addWidget(label, row, 0);
    if (editorColumn) {
        editorColumn->addWidget(editor);
        // The panel is taken out and added again to make it span one more row. gridRowFor() has
        // already raised nextRow: a panel begun at row 2 spans 3 rows when nextRow is 5.
        grid->removeWidget(editorColumnPanel);
        grid->addWidget(editorColumnPanel, editorColumnFirstRow, 1, nextRow - editorColumnFirstRow,
                        1);
    } else {
        grid->addWidget(editor, row, 1, 1, editorColumns, options.editorAlignment);
    }
    remember(row, editor);
}

void FormSection::placeWide(QWidget* widget) {
    if (nextCell) {
        const Cell at = *std::exchange(nextCell, std::nullopt);
        putInCell(at.row, at.column, widget);
        return;
    }
    if (grid) {
        // -1 stands for no purpose, so the widget goes after the rows placed so far and those
        // reserved by shownOrder.
        const int row = gridRowFor(-1);
        grid->addWidget(widget, row, 0, 1, 1 + editorColumns);
        remember(row, widget);
        return;
    }
    const int stretch = options.layout == FormLayout::SideBySide ? 1 : 0;
    // With one widget and the stretch in the box, count is 2 and at is 1. A gap then goes in at 1
    // and the new widget at 2, which leaves the stretch last.
    int at = options.emptyBelow ? box->count() - 1 : box->count(); // before the space below
    if (options.gap > 0 && !shown.isEmpty())
        box->insertSpacing(at++, options.gap);
    box->insertWidget(at, widget, stretch);
    remember(int(shown.size()), widget);
}

void FormSection::placeWide(QLayout* layout) {
    if (grid) {
        const int row = gridRowFor(-1);
        grid->addLayout(layout, row, 0, 1, 1 + editorColumns);
        // A layout has no editor to remember; the caller links the entry to its section.
        remember(row, nullptr);
        return;
    }
    const int stretch = options.layout == FormLayout::SideBySide ? 1 : 0;
    int at = options.emptyBelow ? box->count() - 1 : box->count(); // before the space below
    if (options.gap > 0 && !shown.isEmpty())
        box->insertSpacing(at++, options.gap);
    box->insertLayout(at, layout, stretch);
    remember(int(shown.size()), nullptr);
}

void FormSection::placeInColumns(QWidget* check, int purpose) {
    const int shownAt = int(options.shownOrder.indexOf(purpose));
    Q_ASSERT_X(options.shownOrder.isEmpty() || shownAt >= 0, "SettingsForm",
               "a check box of a Columns section missing from its shownOrder");
    // Cells fill downwards, then to the right: with 4 rows, position 5 is row 1 of column 1.
    // Without a shownOrder the position is the number of entries so far. max() guards the division
    // against columnRows being 0.
    const int at = shownAt >= 0 ? shownAt : int(shown.size());
    const int rows = std::max(1, options.columnRows);
    grid->addWidget(check, at % rows, at / rows);
    if (options.evenColumns)
        grid->setColumnStretch(at / rows, 1);
    remember(at, check);
}

// A row shown out of its read order takes its place from shownOrder; the
// others follow the rows placed so far.
int FormSection::gridRowFor(int purpose) {
    const int ordered = int(options.shownOrder.indexOf(purpose));
    // Rows listed in shownOrder are reserved even before they are placed. With shownOrder {7, 5},
    // purpose 5 goes to row 1, and an unlisted purpose to row 2 or below, whether or not 7 has
    // been placed.
    const int row = ordered >= 0 ? ordered : std::max(nextRow, int(options.shownOrder.size()));
    nextRow = std::max(nextRow, row + 1);
    keepSpaceBelow();
    return row;
}

void FormSection::keepSpaceBelow() {
    if (!options.emptyBelow)
        return;
    // The stretch belongs to the first row after the content. As rows are added it moves down, so
    // the row that had it before must be set back to 0 or it would spread apart.
    for (int row = 0; row < nextRow; ++row)
        grid->setRowStretch(row, 0);
    grid->setRowStretch(nextRow, 1);
}

void FormSection::remember(int order, QWidget* editor, const FormSection* section) {
    shown.append({order, editor, section});
}

void FormSection::collectShown(QList<QWidget*>& editors) const {
    // Checks that each reserved row was really filled. Columns sections are left out because their
    // positions run down several columns and are not grid rows.
    for (int row = 0; options.layout != FormLayout::Columns && row < options.shownOrder.size();
         ++row)
        Q_ASSERT_X(grid && (grid->itemAtPosition(row, 0) || grid->itemAtPosition(row, 1)),
                   "SettingsForm", "a purpose in shownOrder that is no row of its section");
    QList<Shown> ordered = shown;
    // The sort must be stable: editors on the same row have equal orders and keep the order in
    // which they were placed.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Shown& a, const Shown& b) { return a.order < b.order; });
    for (const Shown& item : ordered) {
        // The section is tested first, as an entry for a nested layout has a null editor. An inner
        // section contributes its editors at the point where it is shown; widgets that Tab does
        // not reach are left out.
        if (item.section)
            item.section->collectShown(editors);
        else if (item.editor->focusPolicy() & Qt::TabFocus)
            editors.append(item.editor);
    }
}

// The base is given *this before the form's own fields exist, so the FormSection constructor may
// store the reference but must not use it.
SettingsForm::SettingsForm(WizardTablePage* page, SettingsTable& settings,
                           const FormOptions& options)
    : FormSection(*this, page, options)
    , formPage(page)
    , settings(settings) {}

// Widgets join the focus chain in the order they are made, which is the
// order the rows are read in; where rows are shown in another order, Tab
// follows what is shown.
SettingsForm::~SettingsForm() {
    QList<QWidget*> editors;
    collectShown(editors);
    QList<QWidget*> chain;
    QWidget* first = formPage;
    // The focus chain is a ring, so the walk ends on returning to the page. chain receives the
    // same editors in their present Tab order, for comparison with the order shown.
    for (QWidget* w = first->nextInFocusChain(); w && w != first; w = w->nextInFocusChain()) {
        if (editors.contains(w))
            chain.append(w);
    }
    if (chain == editors)
        return;
    // Must run from front to back: each call puts an editor behind the one just settled. With
    // fewer than two editors there is nothing to do.
    for (qsizetype i = 1; i < editors.size(); ++i)
        QWidget::setTabOrder(editors[i - 1], editors[i]);
}

// Applies to the next widget or row placed only, so it is meant to be chained directly before that
// call. A labelled row also takes column + 1 for its editor.
FormSection& FormSection::cell(int row, int column) {
    Q_ASSERT_X(grid, "SettingsForm", "a cell outside a Rows section");
    nextCell = Cell{row, column};
    return *this;
}

void FormSection::putInCell(int row, int column, QWidget* widget) {
    Q_ASSERT_X(grid, "SettingsForm", "a cell outside a Rows section");
    grid->addWidget(widget, row, column);
    // Rows placed later without a cell go below this one. Filling a cell further up leaves nextRow
    // unchanged.
    nextRow = std::max(nextRow, row + 1);
    keepSpaceBelow();
    rememberCell(row, column, widget);
}

// Cells are shown row by row, left to right; a panel of editors (which takes
// no focus itself) is shown as its editors in their order.
void FormSection::rememberCell(int row, int column, QWidget* widget) {
    constexpr int MostColumns = 16;
    // Makes one sortable number of the two: row 2, column 3 gives 35, ahead of row 3, column 0
    // with 48. This holds only while column stays below 16.
    const int order = row * MostColumns + column;
    QLayout* panelLayout = widget->focusPolicy() == Qt::NoFocus ? widget->layout() : nullptr;
    if (!panelLayout) {
        remember(order, widget);
        return;
    }
    // The editors share the panel's order, and the stable sort keeps them in layout order. Spacers
    // and inner layouts have no widget and are skipped.
    for (int i = 0; i < panelLayout->count(); ++i) {
        if (QWidget* editor = panelLayout->itemAt(i)->widget())
            remember(order, editor);
    }
}

} // namespace ecr
