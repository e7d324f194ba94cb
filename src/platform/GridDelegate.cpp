/*
 * Edits and draws the cells of a StringGrid, passing each step to the grid's signals and hooks. An
 * editor carries its cell and the cell's first text as dynamic properties; typing writes to the
 * model through them, and Esc uses them to restore the text. Model indexes start after the fixed
 * columns and rows, so FixedCols and FixedRows are added wherever the grid is told of a cell.
 */
#include "platform/GridDelegate.h"

#include "platform/StringGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QTableView>

namespace ecr {

namespace {

constexpr char CellProperty[] = "zemCell";
constexpr char OriginalTextProperty[] = "zemOriginalText";

} // namespace

GridDelegate::GridDelegate(StringGrid* grid)
    : QStyledItemDelegate(grid)
    , grid(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const int col = index.column() + StringGrid::FixedCols;
    const int row = index.row() + StringGrid::FixedRows;
    editor->setEchoMode(grid->columnEchoMode(col));
    // A persistent index follows its cell when rows are inserted or removed and turns invalid when
    // the cell is gone, which the handlers check before they write.
    editor->setProperty(CellProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    editor->setProperty(OriginalTextProperty, index.data(Qt::EditRole).toString());

    // Each change the user makes is the cell's text at once.
    connect(editor, &QLineEdit::textEdited, grid, [this, editor](const QString& text) {
        const auto cell = editor->property(CellProperty).value<QPersistentModelIndex>();
        if (!cell.isValid())
            return;
        // Only textEdited leads here, so text set by code, as in setEditorData, is not written
        // back to the model.
        grid->view()->model()->setData(cell, text, Qt::EditRole);
        Q_EMIT grid->editTextChanged(cell.column() + StringGrid::FixedCols,
                                     cell.row() + StringGrid::FixedRows, text);
    });
    grid->noteEditor(editor);
    Q_EMIT grid->editorCreated(editor, col, row);
    return editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // A widget the grid keeps over a cell outlives its row.
    if (grid->isKeptWidget(editor))
        editor->hide();
    else
        QStyledItemDelegate::destroyEditor(editor, index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The cell follows the editor while typing; putting the same text back
    // would move the caret to the end and clear the editor's undo.
    if (grid->isKeptWidget(editor))
        return; // a widget over a cell shows what its owner puts in it
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // The setData call made while typing comes back here through the view with equal text, and
    // this return ends that round.
    if (edit && edit->text() == index.data(Qt::EditRole).toString())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool handled = false;
        // The grid's listeners see the key before Esc or the base class does; setting handled
        // stops all further processing, so they can also take over Esc.
        Q_EMIT grid->keyDown(key, handled);
        if (handled) {
            key->accept();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            const auto cell = editor->property(CellProperty).value<QPersistentModelIndex>();
            // The model already holds what was typed, so closing the editor alone would not undo
            // it; the first text has to be written back.
            if (cell.isValid())
                grid->view()->model()->setData(cell, editor->property(OriginalTextProperty),
                                               Qt::EditRole);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid->columnEchoMode(index.column() + StringGrid::FixedCols) == QLineEdit::Password) {
        // Only the painted text is masked, one character for each of the original; the model keeps
        // the real text.
        const QChar mask(grid->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter));
        option->text = QString(option->text.size(), mask);
    }
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    // A hook that returns true has drawn the cell itself; without a hook, or when it returns
    // false, the standard drawing runs.
    if (!grid->drawCellHook() ||
        !grid->drawCellHook()(painter, option, index.column() + StringGrid::FixedCols,
                              index.row() + StringGrid::FixedRows))
        QStyledItemDelegate::paint(painter, option, index);
}

} // namespace ecr
