#pragma once

#include <QStyledItemDelegate>

namespace ecr {

class StringGrid;

// The string grid's delegate: its in-place editor is a QLineEdit whose every
// change goes straight into the cell (as the grid's own editor does), Esc puts
// back the text the cell had when editing began, and the grid's hooks see the
// editor's set-up, its keys and its changes, and the drawing of each cell.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridDelegate(StringGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    StringGrid* grid;
};

} // namespace ecr
