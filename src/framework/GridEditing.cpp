#include "framework/GridEditing.h"

#include "controls/ZemWndProcs.h"
#include "core/ZemStrUtils.h"
#include "platform/ZemStringGrid.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

ZemStringGrid* NewStringGrid(QWidget* parent, const char* name, const QList<int>& widths,
                             int rowHeight, bool fixedPitch) {
    auto* grid = new ZemStringGrid(parent);
    grid->setObjectName(QLatin1String(name));
    if (fixedPitch) {
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        grid->setFont(font);
    }
    grid->setColumnCount(qMax(0, int(widths.size()) - ZemStringGrid::FixedCols));
    grid->setGridRowCount(ZemStringGrid::FixedRows);
    grid->setWordWrap(false);
    // Tab leaves the grid for the next control, as it does on the rest of the page.
    grid->setTabKeyNavigation(false);
    QHeaderView* rows = grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowHeight);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The fixed column grows to its longest caption.
    if (!widths.isEmpty())
        rows->setMinimumWidth(widths.front());
    QHeaderView* columns = grid->horizontalHeader();
    columns->setHighlightSections(false);
    rows->setHighlightSections(false);
    for (int c = 1; c < widths.size(); ++c)
        grid->setColumnWidth(c - ZemStringGrid::FixedCols, widths[c]);
    columns->setStretchLastSection(true);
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

bool IsTabSignKey(const QKeyEvent* event) {
    // A letter's key code is its capital's Unicode value: В is U+0412.
    constexpr int CyrillicVe = 0x0412;
    return event->modifiers() == Qt::AltModifier &&
           (event->key() == Qt::Key_D || event->key() == CyrillicVe);
}

void TypeTabSign(ZemStringGrid* grid) {
    grid->postTypedText(QString(AnsiChar(TabSignCode)));
}
