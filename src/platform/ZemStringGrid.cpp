#include "platform/ZemStringGrid.h"

#include <QHeaderView>

namespace {
constexpr int MaxLengthRole = Qt::UserRole + 10;
}

ZemStringGrid::ZemStringGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

void ZemStringGrid::setGridRowCount(int rows) { setRowCount(qMax(0, rows - FixedRows)); }

int ZemStringGrid::columnMaxLength(int col) const
{
    const QTableWidgetItem* header =
        col < FixedCols ? nullptr : horizontalHeaderItem(col - FixedCols);
    return header ? header->data(MaxLengthRole).toInt() : 0;
}

void ZemStringGrid::setColumnMaxLength(int col, int length)
{
    if (col < FixedCols)
        return;
    const int column = col - FixedCols;
    if (column >= columnCount())
        setColumnCount(column + 1);
    QTableWidgetItem* header = horizontalHeaderItem(column);
    if (!header) {
        header = new QTableWidgetItem;
        setHorizontalHeaderItem(column, header);
    }
    header->setData(MaxLengthRole, length);
}

QString ZemStringGrid::cell(int col, int row) const
{
    if (row < FixedRows && col < FixedCols)
        return {};
    const QTableWidgetItem* item = row < FixedRows   ? horizontalHeaderItem(col - FixedCols)
                                   : col < FixedCols ? verticalHeaderItem(row - FixedRows)
                                                     : this->item(row - FixedRows, col - FixedCols);
    return item ? item->text() : QString();
}

void ZemStringGrid::setCell(int col, int row, const QString& text)
{
    if (row < FixedRows && col < FixedCols)
        return;
    if (row < FixedRows) {
        QTableWidgetItem* header = horizontalHeaderItem(col - FixedCols);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(col - FixedCols, header);
        }
        header->setText(text);
    } else if (col < FixedCols) {
        QTableWidgetItem* header = verticalHeaderItem(row - FixedRows);
        if (!header) {
            header = new QTableWidgetItem;
            setVerticalHeaderItem(row - FixedRows, header);
        }
        header->setText(text);
    } else {
        QTableWidgetItem* item = this->item(row - FixedRows, col - FixedCols);
        if (!item) {
            item = new QTableWidgetItem;
            setItem(row - FixedRows, col - FixedCols, item);
        }
        item->setText(text);
    }
}
