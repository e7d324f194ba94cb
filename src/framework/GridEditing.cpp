#include "framework/GridEditing.h"

#include "controls/ZemWndProcs.h"
#include "core/ZemStrUtils.h"
#include "platform/ZemStringGrid.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

ZemStringGrid* NewStringGrid(QWidget* parent, const char* name, const QList<int>& widths,
                             int rowHeight, bool fixedPitch) {
    auto* grid = new ZemStringGrid(parent);
    grid->setObjectName(QLatin1String(name));
    if (fixedPitch) {
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        grid->setFont(font);
    }
    grid->setDataColumns(int(widths.size()) - ZemStringGrid::FixedCols);
    grid->setGridRowCount(ZemStringGrid::FixedRows);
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
    view->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void ResetGridEditor(QLineEdit* editor) {
    TZemEditFilter::DestroyFilters(editor);
    editor->setMaxLength(DefaultEditMaxLength);
}

void LimitToColumnLength(QLineEdit* editor, const ZemStringGrid* grid, int col) {
    const int length = grid->columnMaxLength(col);
    editor->setMaxLength(length > 0 ? length : DefaultEditMaxLength);
}

void ColumnLengthEditor(QLineEdit* editor, const ZemStringGrid& grid, int col) {
    LimitToColumnLength(editor, &grid, col);
}

void ColumnLengthDigitsEditor(QLineEdit* editor, const ZemStringGrid& grid, int col) {
    const int length = grid.columnMaxLength(col);
    new TZemNumericFilter(editor, {.maxIntDigits = length > 0 ? length : DefaultEditMaxLength,
                                   .allowLeadingZeros = true,
                                   .allowEmpty = true});
}

std::function<void(QLineEdit*, const ZemStringGrid&, int)> DigitsEditor(int digits) {
    return [digits](QLineEdit* editor, const ZemStringGrid&, int) {
        new TZemNumericFilter(
            editor, {.maxIntDigits = digits, .allowLeadingZeros = true, .allowEmpty = true});
    };
}

std::function<void(QLineEdit*, const ZemStringGrid&, int)> DecimalEditor(int integers,
                                                                         int decimals) {
    return [integers, decimals](QLineEdit* editor, const ZemStringGrid&, int) {
        new TZemNumericFilter(editor, {.maxIntDigits = integers, .maxFracDigits = decimals});
    };
}

void OneDigitEditor(QLineEdit* editor, const ZemStringGrid&, int) {
    editor->setInputMask(QStringLiteral("9"));
}

bool IsTabSignKey(const QKeyEvent* event) {
    // A letter's key code is its capital's Unicode value: В is U+0412.
    constexpr int CyrillicVe = 0x0412;
    return event->modifiers() == Qt::AltModifier &&
           (event->key() == Qt::Key_D || event->key() == CyrillicVe);
}

void TypeTabSign(ZemStringGrid* grid) {
    grid->postTypedText(QString(AnsiChar(TabSignCode)));
}
