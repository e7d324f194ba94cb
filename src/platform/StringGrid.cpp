/*
 * Keeps a grid of texts in a table widget and turns the public (col, row) numbering, with the
 * titles at row 0 and column 0, into the table's header items and its 0-based (row, column) items.
 * A text set for a row still to come waits in a map and moves into an item when the row is
 * inserted; a widget laid over a cell is put in place by the same signal but stays in its map.
 * Mouse presses, drags and cursor keys ask the grid's listeners before the current cell changes.
 * Columns have to exist before texts or widgets are set into them.
 */
#include "platform/StringGrid.h"

#include "platform/GridDelegate.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ecr {

namespace {
// Roles for data attached to an item beside its text; each needs a number of its own, since one
// item can carry all three.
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
        // Cut one by one by their handles: a blanket disconnect from the model would also cut the
        // connections QHeaderView made for itself.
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
        // Sections renumber from the first changed one on, so the sizes before it still hold. With
        // ten sizes held, an insertion at 4 keeps 0 to 3, while an appended row (first = 10)
        // forgets nothing, which is what keeps a list read row by row cheap. A valid parent means
        // child rows, which are no sections of this header.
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
                        // Only blanks the entries, as the sections after them keep their numbers;
                        // sections past the end of the list hold no size to forget.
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
        // The new entries are invalid sizes, so sections skipped on the way are still measured
        // when they are asked for.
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
    // Only compared with the present style, never dereferenced, as the old style may be gone by
    // then.
    mutable const QStyle* measuredStyle = nullptr;
    QList<QMetaObject::Connection> modelConnections;
};
} // namespace

// The view behind the grid: a QTableWidget whose item (r - 1, c - 1) is cell
// (c, r), its headers the title row and the first column.
class StringGrid::Table : public QTableWidget {
public:
    explicit Table(StringGrid* grid);

    QTableWidgetItem* itemAt(int col, int row) const;
    QTableWidgetItem* ensureItem(int col, int row);
    // Cell (2, 3) is index (2, 1): the order turns round and each number drops by one. A title
    // cell, a first-column cell or one outside the grid gives an invalid index.
    QModelIndex indexOf(int col, int row) const { return model()->index(row - 1, col - 1); }
    // The column has to exist (the first one counts) and only the row may be missing: with 3 data
    // rows, (1, 4) is below the last row, since 4 - 1 >= 3, and (1, 3) is not.
    bool isBelowLastRow(int col, int row) const {
        return col >= 0 && col - FixedCols < columnCount() && row - FixedRows >= rowCount();
    }
    bool mayMoveTo(const QModelIndex& index);
    using QTableWidget::edit;
    // The view's state() is protected, so the grid asks through this.
    bool isEditing() const { return state() == EditingState; }

    // Texts of cells below the last row, by (row, col).
    QMap<std::pair<int, int>, QString> keptCells;
    QString cornerText;
    QWidget* corner = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void showKeptCells(int firstRow, int lastRow);
    void dropKeptCellsBelowLastRow();

    StringGrid* grid;
};

StringGrid::Table::Table(StringGrid* grid)
    : QTableWidget(grid)
    , grid(grid) {
    // The rows grow one by one as a page reads a list; the columns are set
    // once, so their header stays the table's own.
    setVerticalHeader(new RememberingHeader(Qt::Vertical, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The table's corner button draws no text of its own.
    corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner)
        corner->installEventFilter(this);
    // When this signal comes the rows are already in the model, so ensureItem accepts their cells.
    // Model row 4 is grid row 5. The member is written this->grid because the constructor's
    // parameter has the same name.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                showKeptCells(first + FixedRows, last + FixedRows);
                this->grid->showKeptWidgets(first + FixedRows, last + FixedRows);
            });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this] { dropKeptCellsBelowLastRow(); });
    // Widgets over cells follow a resized row or column at once.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        connect(header, &QHeaderView::sectionResized, this, [this] { updateEditorGeometries(); });
}

// The map is sorted by row first, so the wanted rows form one run starting at lowerBound. Growing
// from 3 data rows to 5 inserts model rows 3 and 4, that is grid rows 4 and 5; a text kept for row
// 7 stays. Each text passed is erased, even when its column is gone and no item can take it.
void StringGrid::Table::showKeptCells(int firstRow, int lastRow) {
    auto it = keptCells.lowerBound({firstRow, 0});
    while (it != keptCells.end() && it.key().first <= lastRow) {
        if (QTableWidgetItem* shown = ensureItem(it.key().second, it.key().first))
            shown->setText(it.value());
        it = keptCells.erase(it);
    }
}

void StringGrid::Table::dropKeptCellsBelowLastRow() {
    // Shrinking to 2 data rows drops the texts kept from row 3 on; otherwise they would turn up
    // again when the grid next grows.
    keptCells.erase(keptCells.lowerBound({rowCount() + FixedRows, 0}), keptCells.end());
}

// The item behind a cell: a header item for the title row and first column.
QTableWidgetItem* StringGrid::Table::itemAt(int col, int row) const {
    // The corner belongs to neither header; its text lives in cornerText.
    if (row < FixedRows && col < FixedCols)
        return nullptr;
    if (row < FixedRows)
        return horizontalHeaderItem(col - FixedCols);
    if (col < FixedCols)
        return verticalHeaderItem(row - FixedRows);
    // Also nullptr for a cell inside the grid that nothing was set into yet, as items are made on
    // first use.
    return item(row - FixedRows, col - FixedCols);
}

// As itemAt, creating the item; nullptr for a cell outside the grid (the
// table would silently drop, and leak, an item set there).
QTableWidgetItem* StringGrid::Table::ensureItem(int col, int row) {
    if (col < 0 || row < 0 || (row < FixedRows && col < FixedCols) ||
        col - FixedCols >= columnCount() || row - FixedRows >= rowCount())
        return nullptr;
    if (QTableWidgetItem* existing = itemAt(col, row))
        return existing;
    // The set call below hands the item to the table, which owns it from then on.
    auto* created = new QTableWidgetItem;
    if (row < FixedRows)
        setHorizontalHeaderItem(col - FixedCols, created);
    else if (col < FixedCols)
        setVerticalHeaderItem(row - FixedRows, created);
    else
        setItem(row - FixedRows, col - FixedCols, created);
    return created;
}

bool StringGrid::Table::eventFilter(QObject* watched, QEvent* event) {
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
    // Stops the button's own painting, which would otherwise run next and cover the text.
    return true;
}

void StringGrid::Table::keyPressEvent(QKeyEvent* event) {
    // A key the editor left alone comes here too; its hook has already run.
    const bool fromEditor = grid->editor() && window()->focusWidget() == grid->editor();
    bool handled = false;
    if (!fromEditor)
        Q_EMIT grid->keyDown(event, handled);
    // An accepted key ends here; an ignored one would travel on to the grid and the page.
    if (handled)
        event->accept();
    else
        QTableWidget::keyPressEvent(event);
}

bool StringGrid::Table::mayMoveTo(const QModelIndex& index) {
    // No question is asked for a point or move that leads to no data cell, nor for the cell that
    // is current already.
    if (!index.isValid() || index == currentIndex())
        return true;
    // The answer comes back through the reference, so the listener has to be connected directly; a
    // queued one would answer too late. With no listener the move is allowed.
    bool canSelect = true;
    Q_EMIT grid->cellSelected(index.column() + FixedCols, index.row() + FixedRows, canSelect);
    return canSelect;
}

void StringGrid::Table::mousePressEvent(QMouseEvent* event) {
    // A refused press never reaches the base class, which is what would change the current cell or
    // start editing.
    if (mayMoveTo(indexAt(event->position().toPoint())))
        QTableWidget::mousePressEvent(event);
    else
        event->accept();
}

void StringGrid::Table::mouseMoveEvent(QMouseEvent* event) {
    // Moving with a button held drags the current cell along, so it needs the same permission;
    // plain hovering does not and raises no question.
    if (event->buttons() == Qt::NoButton || mayMoveTo(indexAt(event->position().toPoint())))
        QTableWidget::mouseMoveEvent(event);
    else
        event->accept();
}

void StringGrid::Table::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    Q_EMIT grid->focusEntered();
}

QModelIndex StringGrid::Table::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // The base class only works out the target, and the view moves to whatever is returned; giving
    // back the current index keeps it in place.
    return mayMoveTo(next) ? next : currentIndex();
}

// --- The grid -----------------------------------------------------------------------

StringGrid::StringGrid(QWidget* parent)
    : QWidget(parent)
    , table(new Table(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    // As a scroll area takes the room it is given.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusProxy(table);
    auto* delegate = new GridDelegate(this);
    table->setItemDelegate(delegate);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, &StringGrid::editorClosed);
    // The table reports row and column from 0, and -1 for none. Its (row 2, column 0) goes out as
    // (col 1, row 3), and none as (0, 0).
    connect(table, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        const bool none = row < 0 || column < 0;
        Q_EMIT currentCellChanged(none ? 0 : column + FixedCols, none ? 0 : row + FixedRows);
    });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        Q_EMIT cellDoubleClicked(column + FixedCols, row + FixedRows);
    });
}

// The view goes first: closing its editor asks the grid's own members.
StringGrid::~StringGrid() {
    // Deleting a child also takes it off the parent's list, so QWidget's destructor does not
    // delete it a second time.
    delete table;
}

QTableView* StringGrid::view() const {
    return table;
}

QWidget* StringGrid::viewport() const {
    return table->viewport();
}

void StringGrid::setAccessibleName(const QString& name) {
    QWidget::setAccessibleName(name);
    table->setAccessibleName(name);
}

void StringGrid::setGridRowCount(int rows) {
    // The title row is no table row: 6 gives 5 data rows, and 0 or 1 gives none. Kept texts and
    // widgets are shown or dropped by the row signals before this returns.
    table->setRowCount(qMax(0, rows - FixedRows));
}

int StringGrid::dataRows() const {
    return table->rowCount();
}

int StringGrid::dataColumns() const {
    return table->columnCount();
}

// Takes data columns only, without the first one. Adding columns does not bring up widgets kept
// for them; that happens when rows are inserted, so set the columns first.
void StringGrid::setDataColumns(int columns) {
    table->setColumnCount(qMax(0, columns));
}

int StringGrid::columnMaxLength(int col) const {
    const QTableWidgetItem* header =
        col < FixedCols ? nullptr : table->horizontalHeaderItem(col - FixedCols);
    return header ? header->data(MaxLengthRole).toInt() : 0;
}

void StringGrid::setColumnMaxLength(int col, int length) {
    if (col < FixedCols)
        return;
    // Data columns count from 1, so col is also the number of columns needed: 5 in a grid of 3
    // widens it to 5. Without this ensureItem would return nullptr and the next line would
    // dereference it.
    if (col > dataColumns())
        setDataColumns(col);
    table->ensureItem(col, 0)->setData(MaxLengthRole, length);
}

QString StringGrid::cell(int col, int row) const {
    if (col == 0 && row == 0)
        return table->cornerText;
    if (const QTableWidgetItem* item = table->itemAt(col, row))
        return item->text();
    // A row inside the grid without an item reads empty; only a row still to come is looked up
    // among the kept texts.
    return table->isBelowLastRow(col, row) ? table->keptCells.value({row, col}) : QString();
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col == 0 && row == 0) {
        // The corner's text is not in the model, so no change signal repaints it and the button
        // has to be told.
        table->cornerText = text;
        if (table->corner)
            table->corner->update();
    } else if (QTableWidgetItem* item = table->ensureItem(col, row)) {
        item->setText(text);
    } else if (table->isBelowLastRow(col, row)) {
        // Reached only when ensureItem refused the cell. A second text for the same cell replaces
        // the first, and a cell in a column that does not exist is left unset.
        table->keptCells.insert({row, col}, text);
    }
}

QObject* StringGrid::cellObject(int col, int row) const {
    const QTableWidgetItem* item = table->itemAt(col, row);
    // The item holds a QPointer, which turns null when the object is destroyed, so no stale
    // pointer comes out.
    return item ? item->data(CellObjectRole).value<QPointer<QObject>>().data() : nullptr;
}

void StringGrid::setCellObject(int col, int row, QObject* object) {
    // Unlike a text, an object for a row still to come is not kept: the row has to exist first.
    // Passing nullptr clears the attachment.
    if (QTableWidgetItem* item = table->ensureItem(col, row))
        item->setData(CellObjectRole,
                      object ? QVariant::fromValue(QPointer<QObject>(object)) : QVariant());
}

QVariant StringGrid::cellValue(int col, int row) const {
    const QTableWidgetItem* item = table->itemAt(col, row);
    return item ? item->data(CellValueRole) : QVariant();
}

void StringGrid::setCellValue(int col, int row, const QVariant& value) {
    if (QTableWidgetItem* item = table->ensureItem(col, row))
        item->setData(CellValueRole, value);
}

void StringGrid::setCellEditable(int col, int row, bool editable) {
    if (col < FixedCols || row < FixedRows)
        return;
    // The flag lives on the item, and QTableWidget treats a cell without one as editable, so an
    // item is made even for an empty cell.
    if (QTableWidgetItem* item = table->ensureItem(col, row))
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                                : item->flags() & ~Qt::ItemIsEditable);
}

void StringGrid::setCellWidget(int col, int row, QWidget* widget) {
    if (col < FixedCols || row < FixedRows)
        return;
    // Recorded before the range check, so that a widget for a row still to come is found by
    // showKeptWidgets. A null widget clears the cell.
    keptWidgets.insert({row, col}, widget);
    if (row <= dataRows() && col <= dataColumns())
        table->setIndexWidget(table->indexOf(col, row), widget);
    else if (widget)
        widget->hide();
}

void StringGrid::showKeptWidgets(int firstRow, int lastRow) {
    // The entries are not erased as kept texts are, because the row may go and come back more than
    // once. Widgets destroyed meanwhile read as null and are skipped.
    for (auto it = keptWidgets.lowerBound({firstRow, 0});
         it != keptWidgets.end() && it.key().first <= lastRow; ++it) {
        if (it.value() && it.key().second <= dataColumns())
            table->setIndexWidget(table->indexOf(it.key().second, it.key().first), it.value());
    }
}

// Compares by pointer over the whole map; a null argument matches an entry whose widget is gone,
// so pass a real widget.
bool StringGrid::isKeptWidget(const QWidget* widget) const {
    for (const QPointer<QWidget>& kept : keptWidgets)
        if (kept == widget)
            return true;
    return false;
}

QPoint StringGrid::currentCell() const {
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return {};
    return {current.column() + FixedCols, current.row() + FixedRows};
}

void StringGrid::setCurrentCell(int col, int row) {
    // Goes straight to the table, past mayMoveTo. A fixed cell such as (0, 0) becomes (-1, -1),
    // which is no valid index.
    table->setCurrentCell(row - FixedRows, col - FixedCols);
}

QRect StringGrid::cellRect(int col, int row) const {
    // A fixed cell or one outside the grid has no index, and its rectangle is empty.
    return table->visualRect(table->indexOf(col, row));
}

int StringGrid::columnWidth(int col) const {
    return col < FixedCols ? table->verticalHeader()->width() : table->columnWidth(col - FixedCols);
}

void StringGrid::setColumnWidth(int col, int width) {
    if (col < FixedCols)
        table->verticalHeader()->setMinimumWidth(width);
    else
        table->setColumnWidth(col - FixedCols, width);
}

void StringGrid::setRowHeight(int height) {
    QHeaderView* rows = table->verticalHeader();
    // In Fixed mode neither the user nor the contents change a row's height, so the default size
    // below holds for every row.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(height);
}

void StringGrid::setEditTriggers(QAbstractItemView::EditTriggers triggers) {
    table->setEditTriggers(triggers);
}

QLineEdit* StringGrid::editor() const {
    // The pointer alone does not show that editing goes on, since an editor object can outlive its
    // closing for a while; the view's state decides.
    return table->isEditing() ? activeEditor.data() : nullptr;
}

void StringGrid::editCurrentCell() {
    table->edit(table->currentIndex());
}

void StringGrid::closeEditor() {
    // The view listens to this delegate signal and closes the editor, and the constructor's
    // connection passes it on as editorClosed. No text is committed here, as the cell already
    // holds it.
    if (QLineEdit* open = editor())
        Q_EMIT table->itemDelegate()->closeEditor(open);
}

void StringGrid::postTypedText(const QString& text) {
    // The target is chosen now, not at delivery: a text posted before editing starts goes to the
    // table. The event queue owns and deletes the event.
    QWidget* target = editor() ? static_cast<QWidget*>(editor()) : table;
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
}

QLineEdit::EchoMode StringGrid::columnEchoMode(int col) const {
    return echoModes.value(col, QLineEdit::Normal);
}

void StringGrid::setColumnEchoMode(int col, QLineEdit::EchoMode mode) {
    echoModes.insert(col, mode);
    // No cell data changed, so the view would not repaint by itself.
    table->viewport()->update();
}

void StringGrid::setDrawCellHook(DrawCellHook hook) {
    drawHook = std::move(hook);
    table->viewport()->update();
}

// A key the view leaves alone comes back here on its way to the page.
void StringGrid::forwardKey(QKeyEvent* event) {
    if (forwardingKey) {
        event->ignore();
        return;
    }
    // An unhandled key climbs from the view to its parent, this grid; without the flag it would be
    // sent down again without end.
    forwardingKey = true;
    QCoreApplication::sendEvent(table, event);
    forwardingKey = false;
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    forwardKey(event);
}

void StringGrid::keyReleaseEvent(QKeyEvent* event) {
    forwardKey(event);
}

} // namespace ecr
