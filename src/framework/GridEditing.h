#pragma once

// What the grid pages share: their string grid, the set-up of its in-place
// editor for each cell, and the key that types the tab sign.

#include <QList>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ecr {

class StringGrid;

// A settings page's grid: a fixed title row and first column, editable in
// place. widths are the columns' widths, the fixed column's first (at least:
// it grows to its longest caption); the last column takes the room left. fixedPitch gives the grid
// a typewriter font, so that a text shows as wide as the register prints it.
StringGrid* newStringGrid(QWidget* parent, const char* name, const QList<int>& widths,
                          int rowHeight, bool fixedPitch = true);

// Drops what the editor was given for another cell: its input filter and its
// text limit. The first step of every editor set-up.
void resetGridEditor(QLineEdit* editor);
// Limits the editor to the maximum length the register gave for col (kept
// with the column's title cell); no limit where it gave none.
void limitToColumnLength(QLineEdit* editor, const StringGrid* grid, int col);

// Editor set-ups for grid columns (GridColumn::editor).
// At most the register's length for the column.
void columnLengthEditor(QLineEdit* editor, const StringGrid& grid, int col);
// Digits only, at most the register's length for the column.
void columnLengthDigitsEditor(QLineEdit* editor, const StringGrid& grid, int col);
// Digits only, at most digits of them.
std::function<void(QLineEdit*, const StringGrid&, int)> DigitsEditor(int digits);
// A number with at most integers digits before the separator and decimals after.
std::function<void(QLineEdit*, const StringGrid&, int)> DecimalEditor(int integers, int decimals);
// One digit, as an input mask.
void oneDigitEditor(QLineEdit* editor, const StringGrid& grid, int col);

// Alt+D, which types the tab sign; also with a Cyrillic layout, where the
// key carries the letter В.
bool isTabSignKey(const QKeyEvent* event);
// Types the tab sign into the cell being edited (or starts editing the
// current cell with it).
void typeTabSign(StringGrid* grid);

} // namespace ecr
