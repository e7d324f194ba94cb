#pragma once

#include <QTableWidget>

// The string grid: a QTableWidget whose horizontal header is the fixed title
// row and whose vertical header is the fixed first column. A cell (c, r) as
// the pages count it (title row 0, first column 0) is item(r - 1, c - 1).
//
// It also keeps the row counter that the settings access layer grows while a
// page reads a list, and, for each column, the maximum text length the
// register reported (attached to the column's title cell).
class ZemStringGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit ZemStringGrid(QWidget* parent = nullptr);

    static constexpr int FixedCols = 1;
    static constexpr int FixedRows = 1;

    // Number of data rows filled during the current read (the grid's tag).
    int rowCounter() const { return counter; }
    void setRowCounter(int value) { counter = value; }

    // Row count including the fixed title row, as the pages count rows.
    int gridRowCount() const { return rowCount() + FixedRows; }
    void setGridRowCount(int rows);

    // Maximum text length attached to the title cell of column col (the
    // pages' column numbering; 0 when none was attached).
    int columnMaxLength(int col) const;
    void setColumnMaxLength(int col, int length);

    // Cell text in the pages' numbering; the title row and first column map
    // to the header texts.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

private:
    int counter = 0;
};
