#pragma once

#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTableWidget>

#include <functional>
#include <utility>

class QKeyEvent;
class QPainter;
class QStyleOptionViewItem;
class ZemGridDelegate;

// The string grid: a QTableWidget whose horizontal header is the fixed title
// row and whose vertical header is the fixed first column. A cell (c, r) as
// the pages count it (title row 0, first column 0) is item(r - 1, c - 1).
//
// It also keeps the row counter that the settings access layer grows while a
// page reads a list, and, for each column, the maximum text length the
// register reported (attached to the column's title cell).
//
// Cells are edited in place with a QLineEdit (F2, a double click or typing);
// each change goes into the cell at once, Enter or leaving the cell ends the
// editing, Esc puts the cell's text back as it was.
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
    // to the header texts, cell (0, 0) to the corner above the first column.
    // A cell of a row below the last one keeps the text set into it, and the
    // row shows it when the grid grows to it: a list read past the rows shown
    // loses nothing. Rows removed take their texts with them; other cells
    // outside the grid read empty and are not set.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // An object attached to a cell; the grid does not own it. nullptr when
    // none (or when it has been destroyed).
    QObject* cellObject(int col, int row) const;
    void setCellObject(int col, int row, QObject* object);
    // A value attached to a cell, for pages that need no object.
    QVariant cellValue(int col, int row) const;
    void setCellValue(int col, int row, const QVariant& value);

    // The in-place editor while a cell is being edited, else nullptr.
    QLineEdit* editor() const;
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

Q_SIGNALS:
    // The editor was made for cell (col, row) and is about to show its text:
    // the place to attach the column's input filter and text limit.
    void editorCreated(QLineEdit* editor, int col, int row);
    // The user changed the editor's text; the cell already holds it.
    void editTextChanged(int col, int row, const QString& text);
    // A key pressed on the grid or in its editor, before either handles it;
    // set handled to swallow the key.
    void keyDown(QKeyEvent* event, bool& handled);
    // The user is moving to cell (col, row); clear canSelect to stay.
    void cellSelected(int col, int row, bool& canSelect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    friend class ZemGridDelegate;

    QTableWidgetItem* itemAt(int col, int row) const;
    QTableWidgetItem* ensureItem(int col, int row);
    bool mayMoveTo(const QModelIndex& index);
    bool isBelowLastRow(int col, int row) const;
    void showKeptCells(int firstRow, int lastRow);
    void dropKeptCellsBelowLastRow();
    void noteEditor(QLineEdit* editor) { activeEditor = editor; }

    int counter = 0;
    // Texts of cells below the last row, by (row, col) in the pages' numbering.
    QMap<std::pair<int, int>, QString> keptCells;
    QString cornerText;
    QWidget* corner = nullptr;
    QPointer<QLineEdit> activeEditor;
    QHash<int, QLineEdit::EchoMode> echoModes;
    DrawCellHook drawHook;
};
