#pragma once

#include <QTreeWidget>

namespace ecr {

// The tree of the test print: a root, the parameters below it and their
// values below them, each node with a check state (ControlHelpers.h) drawn
// as its check box. Space on the selected node, or a click on a node's check
// box, toggles it. A parameter dragged onto another parameter takes its
// place (Ctrl+Up and Ctrl+Down move the selected parameter by one); values
// and the root are not dragged.
class TestPrintProfileTree : public QTreeWidget {
    Q_OBJECT

public:
    enum NodeKind { RootNode, ParameterNode, ValueNode };

    explicit TestPrintProfileTree(QWidget* parent = nullptr);

    // Nodes made here draw their state index as a check box.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, NodeKind kind, const QString& text);
    static NodeKind kindOf(const QTreeWidgetItem* node);

    // Moves parameter to position row among the parameters.
    void moveParameter(QTreeWidgetItem* parameter, int row);

    // The format of the drag data: the dragged parameter's row.
    static const QString ParameterMimeType;

Q_SIGNALS:
    // A node's check state was toggled by the user.
    void nodeToggled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void toggle(QTreeWidgetItem* node);
    bool moveSelectedParameter(int step);
    bool isOnCheckBox(const QModelIndex& index, const QPoint& position) const;
    QTreeWidgetItem* draggedParameter(const QMimeData* data) const;
    // The parameter a drop at position would replace; nullptr when the drop
    // would change nothing.
    QTreeWidgetItem* dropTarget(const QMimeData* data, const QPoint& position) const;
    void showDropTarget(QTreeWidgetItem* target, QTreeWidgetItem* dragged);

    QRect dropLine;
};

} // namespace ecr
