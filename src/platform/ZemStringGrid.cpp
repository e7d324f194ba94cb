/*
 * Maps cells counted with a title row and a first column onto the header items and data items of a
 * QTableWidget. Reads go through itemAt and writes through ensureItem, which creates an item on
 * demand; a text written below the last row waits in keptCells until the model reports new rows.
 * Key presses on the grid, mouse presses, drags and cursor steps are put to the page by signal,
 * and it can refuse them. The row header keeps measured sizes, so that a growing list does not
 * have its old rows measured again.
 */
#include "platform/ZemStringGrid.h"

#include "platform/ZemGridDelegate.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionHeader>
#include <QStylePainter>

namespace {
// Roles that hold the pages' extras in the items themselves, so these go when the item goes. The
// length sits on a column's title item, the object and the value on the item of their own cell.
constexpr int MaxLengthRole = Qt::UserRole + 10;
constexpr int CellObjectRole = Qt::UserRole + 11;
constexpr int CellValueRole = Qt::UserRole + 12;

// A header that remembers each section's size from its contents until the
// section's data, the sections after it, the sort indicator, the font or the
// style change. Qt measures the texts of up to 200 sections again whenever
// its size hint is asked for after any change to the header, and a grid read
// row by row asks for it after each row.
class RememberingHeader : public QHeaderView {
public:
    RememberingHeader(Qt::Orientation orientation, QWidget* parent)
        : QHeaderView(orientation, parent) {
        // As the table view's own headers are.
        setSectionsClickable(true);
        setHighlightSections(true);
        connect(this, &QHeaderView::sortIndicatorChanged, this, [this] { sizes.clear(); });
    }

    void setModel(QAbstractItemModel* model) override {
        // The old connections are cut first; otherwise a model no longer shown would go on
        // clearing the sizes of the new one.
        for (const QMetaObject::Connection& connection : std::as_const(modelConnections))
            disconnect(connection);
        modelConnections.clear();
        sizes.clear();
        // Connected first, so that the header's own handling of a change
        // measures afresh.
        if (model)
            connectTo(model);
        QHeaderView::setModel(model);
    }

private:
    void connectTo(QAbstractItemModel* model) {
        const bool vertical = orientation() == Qt::Vertical;
        // Keeps the sizes before the first changed section and drops the rest, whose numbers have
        // shifted. With 10 sizes stored, a row appended at 10 forgets nothing, while one inserted
        // at 3 leaves sizes 0 to 2. A valid parent means child rows, which are not sections of
        // this header.
        const auto forgetFrom = [this](const QModelIndex& parent, int first) {
            if (!parent.isValid() && first < sizes.size())
                sizes.resize(first);
        };
        const auto forgetAll = [this] { sizes.clear(); };
        modelConnections = {
            connect(model,
                    vertical ? &QAbstractItemModel::rowsInserted
                             : &QAbstractItemModel::columnsInserted,
                    this, forgetFrom),
            connect(model,
                    vertical ? &QAbstractItemModel::rowsRemoved
                             : &QAbstractItemModel::columnsRemoved,
                    this, forgetFrom),
            connect(model,
                    vertical ? &QAbstractItemModel::rowsMoved : &QAbstractItemModel::columnsMoved,
                    this, forgetAll),
            connect(model, &QAbstractItemModel::modelReset, this, forgetAll),
            connect(model, &QAbstractItemModel::layoutChanged, this, forgetAll),
            connect(model, &QAbstractItemModel::headerDataChanged, this,
                    [this](Qt::Orientation changed, int first, int last) {
                        if (changed != orientation())
                            return;
                        // The section numbers have not shifted, so the changed sections are marked
                        // invalid in place and their neighbours keep their sizes. Sections past
                        // the end of the list have no size to forget.
                        for (int i = std::max(0, first); i <= last && i < sizes.size(); ++i)
                            sizes[i] = QSize();
                    }),
        };
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        if (logicalIndex < 0)
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        // The font and the style can change before the header hears of it.
        if (font() != measuredFont || style() != measuredStyle) {
            sizes.clear();
            measuredFont = font();
            measuredStyle = style();
        }
        // The resize fills a gap with invalid sizes: asking for section 5 first leaves 0 to 4 to
        // be measured when they are asked for.
        if (logicalIndex >= sizes.size())
            sizes.resize(logicalIndex + 1);
        QSize& size = sizes[logicalIndex];
        if (!size.isValid())
            size = QHeaderView::sectionSizeFromContents(logicalIndex);
        return size;
    }

private:
    mutable QList<QSize> sizes; // per logical section; invalid when not measured
    mutable QFont measuredFont;
    // Compared with the current style but never dereferenced, so it may outlast that style. It is
    // null before the first measurement, which therefore stores the font and the style.
    mutable const QStyle* measuredStyle = nullptr;
    QList<QMetaObject::Connection> modelConnections;
};
} // namespace

ZemStringGrid::ZemStringGrid(QWidget* parent)
    : QTableWidget(parent) {
    // The rows grow one by one as a page reads a list; the columns are set
    // once, so their header stays the table's own.
    setVerticalHeader(new RememberingHeader(Qt::Vertical, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setItemDelegate(new ZemGridDelegate(this));
    // The table's corner button draws no text of its own.
    corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner)
        corner->installEventFilter(this);
    // The model sends this once the rows exist, so ensureItem accepts them. Adding the title row
    // turns model rows into page rows: growing from 3 to 5 data rows reports 3 to 4 and shows the
    // texts kept for rows 4 and 5.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                showKeptCells(first + FixedRows, last + FixedRows);
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this] { dropKeptCellsBelowLastRow(); });
}

// The row has no upper limit: a text far past the end is kept too, as long as its column exists.
// The fixed first column counts as existing.
bool ZemStringGrid::isBelowLastRow(int col, int row) const {
    return col >= 0 && col - FixedCols < columnCount() && row - FixedRows >= rowCount();
}

// The keys sort by row and then by column, so the walk starts at the first kept cell from firstRow
// on and stops at the first key past lastRow. An entry is erased even when ensureItem returns
// nullptr because its column has gone in the meantime.
void ZemStringGrid::showKeptCells(int firstRow, int lastRow) {
    auto it = keptCells.lowerBound({firstRow, 0});
    while (it != keptCells.end() && it.key().first <= lastRow) {
        if (QTableWidgetItem* shown = ensureItem(it.key().second, it.key().first))
            shown->setText(it.value());
        it = keptCells.erase(it);
    }
}

// Runs after the rows have gone, so rowCount() is the new count: with 2 data rows left, texts from
// page row 3 on are dropped. A list that shrinks and grows again does not bring them back.
void ZemStringGrid::dropKeptCellsBelowLastRow() {
    keptCells.erase(keptCells.lowerBound({rowCount() + FixedRows, 0}), keptCells.end());
}

void ZemStringGrid::setGridRowCount(int rows) {
    // Counts of 0 and 1 both leave no data rows; the title row is a header and stays.
    setRowCount(qMax(0, rows - FixedRows));
}

int ZemStringGrid::columnMaxLength(int col) const {
    const QTableWidgetItem* header =
        col < FixedCols ? nullptr : horizontalHeaderItem(col - FixedCols);
    return header ? header->data(MaxLengthRole).toInt() : 0;
}

void ZemStringGrid::setColumnMaxLength(int col, int length) {
    if (col < FixedCols)
        return;
    // Missing columns are added first, so that ensureItem finds the title cell inside the grid and
    // does not return nullptr. A length for column 4 in a narrower grid makes 4 data columns.
    if (col - FixedCols >= columnCount())
        setColumnCount(col - FixedCols + 1);
    ensureItem(col, 0)->setData(MaxLengthRole, length);
}

// The item behind a cell: a header item for the title row and first column.
QTableWidgetItem* ZemStringGrid::itemAt(int col, int row) const {
    if (row < FixedRows && col < FixedCols)
        return nullptr;
    if (row < FixedRows)
        return horizontalHeaderItem(col - FixedCols);
    if (col < FixedCols)
        return verticalHeaderItem(row - FixedRows);
    return item(row - FixedRows, col - FixedCols);
}

// As itemAt, creating the item; nullptr for a cell outside the grid (the
// table would silently drop, and leak, an item set there).
QTableWidgetItem* ZemStringGrid::ensureItem(int col, int row) {
    if (col < 0 || row < 0 || (row < FixedRows && col < FixedCols) ||
        col - FixedCols >= columnCount() || row - FixedRows >= rowCount())
        return nullptr;
    if (QTableWidgetItem* existing = itemAt(col, row))
        return existing;
    // The table takes ownership of the item in whichever of the three calls below runs.
    auto* created = new QTableWidgetItem;
    if (row < FixedRows)
        setHorizontalHeaderItem(col - FixedCols, created);
    else if (col < FixedCols)
        setVerticalHeaderItem(row - FixedRows, created);
    else
        setItem(row - FixedRows, col - FixedCols, created);
    return created;
}

QString ZemStringGrid::cell(int col, int row) const {
    if (col == 0 && row == 0)
        return cornerText;
    if (const QTableWidgetItem* item = itemAt(col, row))
        return item->text();
    // No item can mean an empty cell inside the grid or a row beyond it; a kept text is looked up
    // in the second case alone.
    return isBelowLastRow(col, row) ? keptCells.value({row, col}) : QString();
}

void ZemStringGrid::setCell(int col, int row, const QString& text) {
    if (col == 0 && row == 0) {
        // The corner has no item, so its text lives in cornerText and the button has to be told to
        // repaint.
        cornerText = text;
        if (corner)
            corner->update();
    } else if (QTableWidgetItem* item = ensureItem(col, row)) {
        item->setText(text);
    } else if (isBelowLastRow(col, row)) {
        keptCells.insert({row, col}, text);
    }
}

bool ZemStringGrid::eventFilter(QObject* watched, QEvent* event) {
    // With a corner text set, the corner is painted here as a single header section, and returning
    // true keeps the button from painting itself as well. With an empty text the button draws
    // itself as usual.
    if (watched != corner || event->type() != QEvent::Paint || cornerText.isEmpty())
        return QTableWidget::eventFilter(watched, event);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.text = cornerText;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    QStylePainter painter(corner);
    painter.drawControl(QStyle::CE_Header, option);
    return true;
}

QObject* ZemStringGrid::cellObject(int col, int row) const {
    const QTableWidgetItem* item = itemAt(col, row);
    return item ? item->data(CellObjectRole).value<QPointer<QObject>>().data() : nullptr;
}

// The QPointer inside the variant turns null when the object is destroyed, so cellObject then
// returns nullptr. Unlike a text, an object set for a row below the last one is not kept.
void ZemStringGrid::setCellObject(int col, int row, QObject* object) {
    if (QTableWidgetItem* item = ensureItem(col, row))
        item->setData(CellObjectRole,
                      object ? QVariant::fromValue(QPointer<QObject>(object)) : QVariant());
}

QVariant ZemStringGrid::cellValue(int col, int row) const {
    const QTableWidgetItem* item = itemAt(col, row);
    return item ? item->data(CellValueRole) : QVariant();
}

void ZemStringGrid::setCellValue(int col, int row, const QVariant& value) {
    if (QTableWidgetItem* item = ensureItem(col, row))
        item->setData(CellValueRole, value);
}

// The table's state decides, because a closed editor is deleted later and activeEditor alone could
// still point to one that has finished.
QLineEdit* ZemStringGrid::editor() const {
    return state() == EditingState ? activeEditor.data() : nullptr;
}

void ZemStringGrid::postTypedText(const QString& text) {
    // The whole text travels in one key press without a real key code, and the event queue owns
    // the event. Sent to the grid, it passes through keyPressEvent, so keyDown is emitted for it
    // too.
    QWidget* target = editor() ? static_cast<QWidget*>(editor()) : this;
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
}

QLineEdit::EchoMode ZemStringGrid::columnEchoMode(int col) const {
    return echoModes.value(col, QLineEdit::Normal);
}

void ZemStringGrid::setColumnEchoMode(int col, QLineEdit::EchoMode mode) {
    echoModes.insert(col, mode);
    viewport()->update();
}

void ZemStringGrid::setDrawCellHook(DrawCellHook hook) {
    drawHook = std::move(hook);
    viewport()->update();
}

void ZemStringGrid::keyPressEvent(QKeyEvent* event) {
    // A key the editor left alone comes here too; its hook has already run.
    const bool fromEditor = editor() && window()->focusWidget() == editor();
    bool handled = false;
    if (!fromEditor)
        Q_EMIT keyDown(event, handled);
    if (handled)
        event->accept();
    else
        QTableWidget::keyPressEvent(event);
}

bool ZemStringGrid::mayMoveTo(const QModelIndex& index) {
    // An invalid index and the current cell are let through without asking. Data item (2, 1) is
    // reported as column 2, row 3, and the move is allowed unless a receiver clears canSelect.
    if (!index.isValid() || index == currentIndex())
        return true;
    bool canSelect = true;
    Q_EMIT cellSelected(index.column() + FixedCols, index.row() + FixedRows, canSelect);
    return canSelect;
}

void ZemStringGrid::mousePressEvent(QMouseEvent* event) {
    // A refused press does not reach the table, so neither the selection nor the current cell
    // changes.
    if (mayMoveTo(indexAt(event->position().toPoint())))
        QTableWidget::mousePressEvent(event);
    else
        event->accept();
}

void ZemStringGrid::mouseMoveEvent(QMouseEvent* event) {
    // With a button held, a move can drag the selection to another cell and needs the same consent
    // as a press; plain hovering does not ask.
    if (event->buttons() == Qt::NoButton || mayMoveTo(indexAt(event->position().toPoint())))
        QTableWidget::mouseMoveEvent(event);
    else
        event->accept();
}

QModelIndex ZemStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The base class works out the target, and returning the current index makes a refused step do
    // nothing. As asking emits cellSelected, a call has an effect on the page even if its result
    // is not used.
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    return mayMoveTo(next) ? next : currentIndex();
}
