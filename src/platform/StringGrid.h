#pragma once

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QKeyEvent;
class QPainter;
class QStyleOptionViewItem;
class QTableView;

namespace ecr {

class GridDelegate;

// The string grid: rows of text cells under a fixed title row, each with a
// fixed first column. Every cell is named in one numbering, (col, row), as the
// pages count them: the title row is row 0, the first column is column 0, and
// the data cells are (1 .. dataColumns(), 1 .. dataRows()).
//
// It also keeps the row counter that the settings access layer grows while a
// page reads a list, and, for each column, the maximum text length the
// register reported (attached to the column's title cell).
//
// Cells are edited in place with a QLineEdit (F2, a double click or typing);
// each change goes into the cell at once, Enter or leaving the cell ends the
// editing, Esc puts the cell's text back as it was.
//
// The grid shows its cells in a table view it owns (the title row its
// horizontal header, the first column its vertical header); view() gives it
// for the look only (headers, scroll bars), never to reach cells.
class StringGrid : public QWidget {
    Q_OBJECT

public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    static constexpr int FixedCols = 1;
    static constexpr int FixedRows = 1;

    // Number of data rows filled during the current read (the grid's tag).
    int rowCounter() const { return counter; }
    void setRowCounter(int value) { counter = value; }

    // Row count including the fixed title row.
    int gridRowCount() const { return dataRows() + FixedRows; }
    void setGridRowCount(int rows);
    // The data rows are 1 .. dataRows(), the data columns 1 .. dataColumns().
    int dataRows() const;
    int dataColumns() const;
    void setDataColumns(int columns);

    // Maximum text length attached to the title cell of column col (0 when
    // none was attached).
    int columnMaxLength(int col) const;
    void setColumnMaxLength(int col, int length);

    // Cell text; the title row and first column are the header texts, cell
    // (0, 0) the corner above the first column. A cell of a row below the
    // last one keeps the text set into it, and the row shows it when the grid
    // grows to it: a list read past the rows shown loses nothing. Rows
    // removed take their texts with them; other cells outside the grid read
    // empty and are not set.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // An object attached to a cell; the grid does not own it. nullptr when
    // none (or when it has been destroyed).
    QObject* cellObject(int col, int row) const;
    void setCellObject(int col, int row, QObject* object);
    // A value attached to a cell, for pages that need no object.
    QVariant cellValue(int col, int row) const;
    void setCellValue(int col, int row, const QVariant& value);

    // A data cell that takes no in-place editing (its text is set from code).
    void setCellEditable(int col, int row, bool editable);
    // A widget shown over data cell (col, row), moving and clipped with it.
    // The caller keeps it: while the row is not shown (the grid has fewer
    // rows) it is hidden, and it comes back when the row does.
    void setCellWidget(int col, int row, QWidget* widget);

    // The current data cell; (0, 0) when there is none (a fixed cell is
    // never current). Setting it does not ask cellSelected.
    QPoint currentCell() const;
    void setCurrentCell(int col, int row);
    // Where a cell is drawn, in the viewport's coordinates.
    QRect cellRect(int col, int row) const;

    // Column widths; the first column's width is its least (it grows to its
    // longest caption). The last column takes the room left.
    int columnWidth(int col) const;
    void setColumnWidth(int col, int width);
    void setRowHeight(int height);
    // What starts the in-place editing (none: the grid is read only).
    void setEditTriggers(QAbstractItemView::EditTriggers triggers);

    // The in-place editor while a cell is being edited, else nullptr.
    QLineEdit* editor() const;
    // Starts editing the current cell, when it may be edited.
    void editCurrentCell();
    // Ends the editing, keeping what was typed.
    void closeEditor();
    // Types text as if from the keyboard: into the editor while editing,
    // otherwise into the current cell, which starts editing it. Posted, so it
    // may be called from a key handler.
    void postTypedText(const QString& text);

    // Password columns draw their cells and edit them masked.
    QLineEdit::EchoMode columnEchoMode(int col) const;
    void setColumnEchoMode(int col, QLineEdit::EchoMode mode);

    // Draws a data cell itself when it returns true; otherwise the grid draws
    // the cell's text.
    using DrawCellHook = std::function<bool(QPainter* painter, const QStyleOptionViewItem& option,
                                            int col, int row)>;
    const DrawCellHook& drawCellHook() const { return drawHook; }
    void setDrawCellHook(DrawCellHook hook);

    // The table view that shows the cells, for its look.
    QTableView* view() const;
    QWidget* viewport() const;
    // Names the grid and the view that takes its focus, which is what a
    // screen reader reads.
    void setAccessibleName(const QString& name);

Q_SIGNALS:
    // The editor was made for cell (col, row) and is about to show its text:
    // the place to attach the column's input filter and text limit.
    void editorCreated(QLineEdit* editor, int col, int row);
    // The user changed the editor's text; the cell already holds it.
    void editTextChanged(int col, int row, const QString& text);
    // The editor was closed (Enter, Esc, leaving the cell or closeEditor).
    void editorClosed();
    // A key pressed on the grid or in its editor, before either handles it;
    // set handled to swallow the key.
    void keyDown(QKeyEvent* event, bool& handled);
    // The user is moving to cell (col, row); clear canSelect to stay.
    void cellSelected(int col, int row, bool& canSelect);
    // The current cell is now (col, row) ((0, 0): none).
    void currentCellChanged(int col, int row);
    void cellDoubleClicked(int col, int row);
    // The grid (its view) took the keyboard focus.
    void focusEntered();

protected:
    // Keys sent to the grid itself go to its view.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    class Table;
    friend class GridDelegate;

    void noteEditor(QLineEdit* editor) { activeEditor = editor; }
    void showKeptWidgets(int firstRow, int lastRow);
    bool isKeptWidget(const QWidget* widget) const;
    void forwardKey(QKeyEvent* event);

    Table* table;
    int counter = 0;
    bool forwardingKey = false;
    QPointer<QLineEdit> activeEditor;
    QHash<int, QLineEdit::EchoMode> echoModes;
    // Widgets over cells, by (row, col).
    QMap<std::pair<int, int>, QPointer<QWidget>> keptWidgets;
    DrawCellHook drawHook;
};

} // namespace ecr
