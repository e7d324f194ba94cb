/*
 * Draws a node's state as its check box and lets the user toggle it or reorder the parameters.
 * Space and clicks on a box both end in toggle, which changes the state and then emits
 * nodeToggled. Ctrl with an arrow key and dropping a dragged parameter both end in moveParameter,
 * the one place where the order changes. A drag carries just a row number, which is looked up
 * again under the first top-level item at each drag event, so that item has to be the root holding
 * the parameters. dropLine holds the marker shown meanwhile; paintEvent draws it over the finished
 * tree.
 */
#include "service/TestPrintProfileTree.h"

#include "framework/ControlHelpers.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ecr {

namespace {

// A node whose state index is shown as its check box. The node is not
// user-checkable: toggling goes through ToggleNodeState, so that a parent
// toggles its subtree and the parents follow.
class CheckStateNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // The box is worked out from the node state at every read, so there is no second copy to keep
    // in step. A state outside the three known ones gives an invalid QVariant, for which no box is
    // drawn.
    QVariant data(int column, int role) const override {
        if (role != Qt::CheckStateRole || column != 0)
            return QTreeWidgetItem::data(column, role);
        switch (nodeState(this)) {
        case StateChecked:
            return Qt::Checked;
        case StatePartly:
            return Qt::PartiallyChecked;
        case StateUnchecked:
            return Qt::Unchecked;
        default:
            return {};
        }
    }
};

// Tells where the style draws a node's check box.
class CheckBoxDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The option is taken by value because initStyleOption fills it from the index. Without that
    // step the style would not know that the item has a check box and could not place it.
    QRect checkBoxRect(QStyleOptionViewItem option, const QModelIndex& index) const {
        initStyleOption(&option, index);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, option.widget);
    }
};

// Gives -1 for a node without a parent. The const_cast only satisfies the signature of
// indexOfChild, which searches for the pointer and changes nothing.
int rowOf(const QTreeWidgetItem* node) {
    return node->parent() ? node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node)) : -1;
}

} // namespace

const QString TestPrintProfileTree::ParameterMimeType =
    QStringLiteral("application/x-ecrwizard-test-parameter");

TestPrintProfileTree::TestPrintProfileTree(QWidget* parent)
    : QTreeWidget(parent) {
    // isOnCheckBox casts the tree's delegate back to CheckBoxDelegate unchecked, so no other
    // delegate may be set. The view does not own its delegate; being a child of the tree gets it
    // deleted.
    setItemDelegate(new CheckBoxDelegate(this));
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(19);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setDragEnabled(true);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Qt's own indicator is off because paintEvent draws the line from dropLine.
    setDropIndicatorShown(false);
}

QTreeWidgetItem* TestPrintProfileTree::addNode(QTreeWidgetItem* parent, NodeKind kind,
                                               const QString& text) {
    // The kind is kept in the item type, above the range Qt reserves: ParameterNode (1) becomes
    // UserType + 1, and kindOf subtracts UserType again.
    const int type = QTreeWidgetItem::UserType + int(kind);
    QTreeWidgetItem* node =
        parent ? new CheckStateNode(parent, type) : new CheckStateNode(this, type);
    node->setText(0, text);
    // No node gets ItemIsDropEnabled: whether a drop is allowed is decided by dropTarget, not by
    // Qt.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == ParameterNode)
        flags |= Qt::ItemIsDragEnabled;
    node->setFlags(flags);
    setNodeState(node, StateUnchecked);
    return node;
}

TestPrintProfileTree::NodeKind TestPrintProfileTree::kindOf(const QTreeWidgetItem* node) {
    return static_cast<NodeKind>(node->type() - QTreeWidgetItem::UserType);
}

// row is the final position, counted after the removal. In A B C D, moving A to row 2 first leaves
// B C D and then gives B C A D; moving D to row 1 gives A D B C. A row out of range, the present
// row or a node without a parent changes nothing.
void TestPrintProfileTree::moveParameter(QTreeWidgetItem* parameter, int row) {
    QTreeWidgetItem* root = parameter->parent();
    const int from = rowOf(parameter);
    if (!root || row < 0 || row >= root->childCount() || row == from)
        return;
    // The view forgets the expansion and the current item when a node is taken out, so both are
    // set again after the insertion.
    const bool expanded = parameter->isExpanded();
    root->takeChild(from);
    root->insertChild(row, parameter);
    parameter->setExpanded(expanded);
    setCurrentItem(parameter);
}

// The signal comes last, so that its receivers already read the new states.
void TestPrintProfileTree::toggle(QTreeWidgetItem* node) {
    ToggleNodeState(node);
    Q_EMIT nodeToggled();
}

void TestPrintProfileTree::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // Space is accepted even with nothing selected, so the base class does not act on it.
        if (QTreeWidgetItem* node = selectedItems().value(0))
            toggle(node);
        event->accept();
    } else if (arrow && event->modifiers() == Qt::ControlModifier &&
               moveSelectedParameter(event->key() == Qt::Key_Up ? -1 : 1)) {
        event->accept();
    } else {
        QTreeWidget::keyPressEvent(event);
    }
}

// False means that the current node is not a parameter, and the key then gets its usual handling.
// At either end of the list moveParameter refuses the step, yet the result is true and the key is
// used up.
bool TestPrintProfileTree::moveSelectedParameter(int step) {
    QTreeWidgetItem* node = currentItem();
    if (!node || kindOf(node) != ParameterNode)
        return false;
    moveParameter(node, rowOf(node) + step);
    return true;
}

bool TestPrintProfileTree::isOnCheckBox(const QModelIndex& index, const QPoint& position) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The style places the box relative to this rectangle; it and position are both in viewport
    // coordinates.
    option.rect = visualRect(index);
    const auto* delegate = static_cast<const CheckBoxDelegate*>(itemDelegate());
    return delegate->checkBoxRect(option, index).contains(position);
}

void TestPrintProfileTree::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    const bool onCheckBox =
        event->button() == Qt::LeftButton && index.isValid() && isOnCheckBox(index, position);
    // The base class finishes its own click handling before the state changes and nodeToggled goes
    // out.
    QTreeWidget::mouseReleaseEvent(event);
    if (onCheckBox)
        toggle(itemFromIndex(index));
}

// Replaces the base version, which removes the selected rows after a completed move. Here
// dropEvent has already moved the node, so the result of exec is not used.
void TestPrintProfileTree::startDrag(Qt::DropActions) {
    QTreeWidgetItem* node = currentItem();
    if (!node || kindOf(node) != ParameterNode)
        return;
    auto* data = new QMimeData;
    data->setData(ParameterMimeType, QByteArray::number(rowOf(node)));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

QTreeWidgetItem* TestPrintProfileTree::draggedParameter(const QMimeData* data) const {
    QTreeWidgetItem* root = topLevelItem(0);
    if (!data || !root || !data->hasFormat(ParameterMimeType))
        return nullptr;
    bool ok = false;
    // Data that is no number, or a row without a child, ends as nullptr.
    const int row = data->data(ParameterMimeType).toInt(&ok);
    return ok ? root->child(row) : nullptr;
}

QTreeWidgetItem* TestPrintProfileTree::dropTarget(const QMimeData* data,
                                                  const QPoint& position) const {
    QTreeWidgetItem* dragged = draggedParameter(data);
    QTreeWidgetItem* target = itemAt(position);
    if (!dragged || !target || target == dragged || kindOf(target) != ParameterNode)
        return nullptr;
    return target;
}

// A line where the dragged parameter will go: below the target when it moves
// down, above it when it moves up.
void TestPrintProfileTree::showDropTarget(QTreeWidgetItem* target, QTreeWidgetItem* dragged) {
    // A null rectangle stands for no line, so passing nullptr for either node clears the marker.
    QRect line;
    if (target && dragged) {
        const QRect item = visualItemRect(target);
        // bottom() is the item's last pixel row, so starting one above it keeps the 2-pixel line
        // inside the item. Dragging row 0 over row 2 draws at the bottom, as the node will land
        // after that target.
        const int y = rowOf(dragged) < rowOf(target) ? item.bottom() - 1 : item.top();
        line = QRect(0, y, viewport()->width(), 2);
    }
    // Move events come in quick succession; only a changed line costs a repaint.
    if (line != dropLine) {
        dropLine = line;
        viewport()->update();
    }
}

void TestPrintProfileTree::dragEnterEvent(QDragEnterEvent* event) {
    if (draggedParameter(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TestPrintProfileTree::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* target = dropTarget(event->mimeData(), event->position().toPoint());
    showDropTarget(target, draggedParameter(event->mimeData()));
    if (target) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TestPrintProfileTree::dragLeaveEvent(QDragLeaveEvent* event) {
    showDropTarget(nullptr, nullptr);
    event->accept();
}

void TestPrintProfileTree::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = dropTarget(event->mimeData(), event->position().toPoint());
    showDropTarget(nullptr, nullptr);
    if (!target) {
        event->ignore();
        return;
    }
    // Both rows are read before anything moves, so the target's present row becomes the
    // parameter's final one.
    moveParameter(draggedParameter(event->mimeData()), rowOf(target));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TestPrintProfileTree::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (dropLine.isNull())
        return;
    // The paint event of a scroll area belongs to its viewport, so the painter must be opened
    // there. Painting after the base class puts the line on top of the items.
    QPainter painter(viewport());
    painter.fillRect(dropLine, palette().highlight());
}

} // namespace ecr
