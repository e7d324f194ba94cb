/*
 * Builds the string grid and prepares its in-place editor for the column being edited. Each set-up
 * function takes the editor, the grid and a column, and restricts input through a length limit, a
 * NumericFilter or an input mask. resetGridEditor has to run before them, because a filter or
 * limit from the previous cell would otherwise still apply.
 */
#include "framework/GridEditing.h"

#include "controls/InputFilters.h"
#include "core/TextUtils.h"
#include "platform/StringGrid.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace ecr {

StringGrid* newStringGrid(QWidget* parent, const char* name, const QList<int>& widths,
                          int rowHeight, bool fixedPitch) {
    auto* grid = new StringGrid(parent);
    grid->setObjectName(QLatin1String(name));
    if (fixedPitch) {
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        grid->setFont(font);
    }
    // widths counts the fixed column too, so with one fixed column five widths make four data
    // columns. The grid starts with its title row only.
    grid->setDataColumns(int(widths.size()) - StringGrid::FixedCols);
    grid->setGridRowCount(StringGrid::FixedRows);
    QTableView* view = grid->view();
    view->setWordWrap(false);
    // Tab leaves the grid for the next control, as it does on the rest of the page.
    view->setTabKeyNavigation(false);
    grid->setRowHeight(rowHeight);
    QHeaderView* rows = view->verticalHeader();
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setHighlightSections(false);
    view->horizontalHeader()->setHighlightSections(false);
    // The fixed column grows to its longest caption.
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c]);
    // The last column's own width gives way to this stretch.
    view->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void resetGridEditor(QLineEdit* editor) {
    // The set-ups below create a new filter on every call, so the old ones must go or they would
    // pile up on the editor.
    EditFilter::destroyFilters(editor);
    editor->setMaxLength(DefaultEditMaxLength);
}

void limitToColumnLength(QLineEdit* editor, const StringGrid* grid, int col) {
    // A length of 24 limits the text to 24 characters; 0 or less means that no length was given,
    // and the default applies.
    const int length = grid->columnMaxLength(col);
    editor->setMaxLength(length > 0 ? length : DefaultEditMaxLength);
}

void columnLengthEditor(QLineEdit* editor, const StringGrid& grid, int col) {
    limitToColumnLength(editor, &grid, col);
}

void columnLengthDigitsEditor(QLineEdit* editor, const StringGrid& grid, int col) {
    const int length = grid.columnMaxLength(col);
    // The length limits the digits through the filter here, not through the editor's maximum
    // length.
    new NumericFilter(editor, {.maxIntDigits = length > 0 ? length : DefaultEditMaxLength,
                               .allowLeadingZeros = true,
                               .allowEmpty = true});
}

std::function<void(QLineEdit*, const StringGrid&, int)> DigitsEditor(int digits) {
    // digits is captured by value, because the function is called long after DigitsEditor has
    // returned.
    return [digits](QLineEdit* editor, const StringGrid&, int) {
        new NumericFilter(editor,
                          {.maxIntDigits = digits, .allowLeadingZeros = true, .allowEmpty = true});
    };
}

std::function<void(QLineEdit*, const StringGrid&, int)> DecimalEditor(int integers, int decimals) {
    return [integers, decimals](QLineEdit* editor, const StringGrid&, int) {
        // Unlike the digit set-ups, this one switches on neither leading zeros nor an empty text.
        // With 5 and 2 the largest number is 99999.99.
        new NumericFilter(editor, {.maxIntDigits = integers, .maxFracDigits = decimals});
    };
}

void oneDigitEditor(QLineEdit* editor, const StringGrid&, int) {
    // In a QLineEdit mask 9 stands for a required digit, so an empty field does not count as
    // acceptable input.
    editor->setInputMask(QStringLiteral("9"));
}

bool isTabSignKey(const QKeyEvent* event) {
    // A letter's key code is its capital's Unicode value: В is U+0412.
    constexpr int CyrillicVe = 0x0412;
    // The modifiers are compared as a whole, so Ctrl+Alt+D or Shift+Alt+D does not match.
    return event->modifiers() == Qt::AltModifier &&
           (event->key() == Qt::Key_D || event->key() == CyrillicVe);
}

void typeTabSign(StringGrid* grid) {
    grid->postTypedText(QString(ansiChar(TabSignCode)));
}

} // namespace ecr
