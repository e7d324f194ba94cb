#include "pages/HeaderLineGrid.h"

#include "controls/InputFilters.h"
#include "core/CodePage.h"
#include "core/TextUtils.h"
#include "framework/GridEditing.h"
#include "pages/HeaderLineGlyphs.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QTimer>

namespace ecr {

namespace {

constexpr int MarkerGap = 5;

// Is the key the letter latin, or the letter on the same key of the Russian
// layout?
bool isLetterKey(const QKeyEvent* event, int latin, char16_t russian) {
    return event->key() == latin || event->key() == QChar(russian).toUpper().unicode();
}

Qt::KeyboardModifiers modifiersOf(const QKeyEvent* event) {
    return event->modifiers() & ~Qt::KeypadModifier;
}

} // namespace

HeaderLineGrid::HeaderLineGrid(QWidget* parent, bool keyCommands)
    : StringGrid(parent)
    , keyCommands(keyCommands)
    , signs{pictureSign(), barcodeSign()} {
    setObjectName(QStringLiteral("SGClishe"));
    buildLook();
    setDrawCellHook([this](QPainter* painter, const QStyleOptionViewItem& option, int col,
                           int row) { return drawMarker(painter, option, col, row); });
    connect(this, &StringGrid::currentCellChanged, this, &HeaderLineGrid::followCurrentLine);
    connect(this, &StringGrid::editTextChanged, this, &HeaderLineGrid::lineChanged);
    connect(this, &StringGrid::keyDown, this, &HeaderLineGrid::handleKey);
    // The editor's set-up: at most the register's line length.
    connect(this, &StringGrid::editorCreated, this,
            [this](QLineEdit* editor) { limitToColumnLength(editor, this, LineColumn); });
    // A text line is always edited in place, also after Enter or Esc ended it.
    connect(this, &StringGrid::editorClosed, this, &HeaderLineGrid::showEditorSoon);
    connect(this, &StringGrid::focusEntered, this, &HeaderLineGrid::showEditorSoon);
}

void HeaderLineGrid::buildLook() {
    setDataColumns(LineColumn);
    setGridRowCount(6);
    // The title row only carries the register's maximum line length; its
    // title names the lines in the catalogue of settings.
    setCell(LineColumn, 0, QStringLiteral("Строка клише"));
    setRowHeight(18);
    setColumnWidth(LineColumn, 298);
    QTableView* table = view();
    table->horizontalHeader()->hide();
    table->verticalHeader()->setFixedWidth(24);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const int pointSize = parentWidget() ? parentWidget()->font().pointSize() : 0;
    fixed.setPointSize(pointSize > 0 ? pointSize : 9);
    setFont(fixed);
    for (int n = 1; n < gridRowCount(); ++n)
        setCell(0, n, QString::number(n));
}

void HeaderLineGrid::fitLineColumn() {
    const int length = columnMaxLength(LineColumn);
    if (length <= 0)
        return; // nothing read: the designed width stays
    const QFontMetrics metrics(font());
    setColumnWidth(LineColumn, length * metrics.horizontalAdvance(QLatin1Char(' ')) + 4);
}

// --- Lines --------------------------------------------------------------------------

HeaderLine HeaderLineGrid::line(int n) const {
    if (!isShown(n))
        return hiddenLines.value(n);
    return {cell(LineColumn, n), cellValue(LineColumn, n)};
}

void HeaderLineGrid::setLine(int n, const HeaderLine& line) {
    if (!isShown(n)) {
        hiddenLines.insert(n, line);
        return;
    }
    setCellValue(LineColumn, n, line.isMarker() ? line.marker : QVariant());
    setCell(LineColumn, n, line.isMarker() ? QString() : line.text);
}

void HeaderLineGrid::replaceCurrentLine(const HeaderLine& line) {
    setLine(currentLine(), line);
    followCurrentLine();
    Q_EMIT lineChanged();
}

void HeaderLineGrid::removeMarker() {
    const int n = currentLine();
    if (isShown(n) && line(n).isMarker())
        replaceCurrentLine({});
}

// Inserts an empty line at the current row; the empty last line drops out.
void HeaderLineGrid::insertLine() {
    const int row = currentLine();
    for (int r = lastRow(); r > row; --r)
        setLine(r, line(r - 1));
    setLine(row, {});
    if (QLineEdit* open = editor())
        open->setCursorPosition(0);
    followCurrentLine();
    Q_EMIT lineChanged();
}

// Deletes the current line; the lines below move up, the last becomes empty.
void HeaderLineGrid::deleteLine() {
    const int row = currentLine();
    for (int r = row; r < lastRow(); ++r)
        setLine(r, line(r + 1));
    setLine(lastRow(), {});
    if (QLineEdit* open = editor())
        open->setCursorPosition(0);
    followCurrentLine();
    Q_EMIT lineChanged();
}

void HeaderLineGrid::typeIntoLine(QChar ch) {
    const int row = currentLine();
    if (!isShown(row) || line(row).isMarker())
        return;
    if (!editor()) {
        setFocus();
        showEditor();
    }
    if (editor())
        postTypedText(ch);
}

// --- Editing in place ---------------------------------------------------------------

// A marker line takes no editing; a text line is edited as soon as it is current.
void HeaderLineGrid::followCurrentLine() {
    if (line(currentLine()).isMarker()) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        closeEditor();
        return;
    }
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    if (editor())
        showEditorSoon(); // the editor of the cell left may still be closing
    else
        showEditor();
}

// Opens the in-place editor on the current text line while the grid has the
// focus, the caret at the end and nothing selected, so that typing goes on
// with the line instead of replacing it.
void HeaderLineGrid::showEditor() {
    const int row = currentLine();
    if (!isShown(row) || line(row).isMarker() || !hasFocus() || editor())
        return;
    editCurrentCell();
    if (QLineEdit* open = editor()) {
        open->deselect();
        open->setCursorPosition(open->text().size());
    }
}

void HeaderLineGrid::showEditorSoon() {
    QTimer::singleShot(0, this, [this] { showEditor(); });
}

// A text line is always edited in place: without its editor it counts as
// edited with the caret at its end.
bool HeaderLineGrid::caretAtLineStart() const {
    if (const QLineEdit* open = editor())
        return open->cursorPosition() == 0 && !open->hasSelectedText();
    return line(currentLine()).text.isEmpty();
}

void HeaderLineGrid::handleKey(QKeyEvent* event, bool& handled) {
    const int row = currentLine();
    if (!keyCommands || !isShown(row))
        return;
    const Qt::KeyboardModifiers modifiers = modifiersOf(event);
    const bool marker = line(row).isMarker();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && modifiers == Qt::NoModifier) {
        if ((marker || caretAtLineStart()) && line(lastRow()).isEmpty()) {
            insertLine();
            handled = true;
        }
    } else if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        if (marker || (caretAtLineStart() && line(row).text.isEmpty())) {
            deleteLine();
            handled = true;
        }
    } else if (isTabSignKey(event)) {
        typeIntoLine(ansiChar(TabSignCode));
        handled = true;
    } else if (modifiers == Qt::AltModifier) {
        if (isLetterKey(event, Qt::Key_P, u'з')) {
            Q_EMIT pictureKeyPressed(handled);
        } else if (isLetterKey(event, Qt::Key_T, u'е')) {
            removeMarker();
            handled = true;
        }
    }
}

// --- Marker cells -------------------------------------------------------------------

bool HeaderLineGrid::drawMarker(QPainter* painter, const QStyleOptionViewItem& option, int col,
                                int row) const {
    const QVariant marker = cellValue(col, row);
    const QString label = markerLabel(marker);
    if (col != LineColumn || label.isEmpty())
        return false;
    const QPixmap& image = signs[line(row).isPicture() ? 0 : 1];
    const QSize imageSize = image.deviceIndependentSize().toSize();
    const QFontMetrics metrics(font());
    const QRect cell = option.rect;
    const int x =
        cell.left() +
        (cell.width() - imageSize.width() - metrics.horizontalAdvance(label) - MarkerGap) / 2;
    const int y = cell.top() + (cell.height() - imageSize.height()) / 2;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(cell, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->drawPixmap(x, y, image);
    painter->setFont(font());
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text(QPoint(x + imageSize.width() + MarkerGap, cell.top()), cell.bottomRight());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label);
    painter->restore();
    return true;
}

} // namespace ecr
