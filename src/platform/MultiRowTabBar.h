#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QTabBar>

class QStyleOptionTab;
class QStylePainter;

namespace ecr {

// A tab bar that wraps its tabs onto as many rows as its width needs, so that
// every caption stays visible. Tabs keep their natural width and fill the rows
// left to right; with more than one row every row is stretched to the full
// width. The row holding the current tab is the one next to the page; the
// other rows follow it upwards in turn, as native multi-line tab controls
// rotate them. A click on a tab takes the focus first; the tab changes only
// when the focus could be taken. The tabs themselves (texts, enabled and visible flags, the
// current index) are QTabBar's own; only the layout, painting and input are
// done here.
class MultiRowTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit MultiRowTabBar(QWidget* parent = nullptr);

    // The clickable cell of a visible tab, in the bar's coordinates; an empty
    // rectangle for a hidden or unknown tab.
    QRect tabCell(int index) const;
    int rowCount() const;
    int tabIndexAt(const QPoint& pos) const;

    // Makes current the visible, enabled tab `step` places away (+1 next,
    // -1 previous), wrapping round or stopping at the ends. False when no
    // other tab can be selected.
    bool stepCurrent(int step, bool wrap);
    bool selectEdge(bool last);
    // Takes the keyboard focus, as a click on a native tab control does.
    // False when the control that has it keeps it (a field whose value may
    // not leave it): the tab must not change then.
    bool takeFocus(Qt::FocusReason reason);

    // The narrowest width at which the visible tabs lie in at most rows rows.
    int widthForRows(int rows) const;
    // The height of the rows at the width of a tab widget of that width.
    int heightForWidth(int width) const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void tabLayoutChange() override;
    QSize tabSizeHint(int index) const override;

private:
    struct RowLayout {
        QList<QRect> cells; // per tab index; empty for hidden tabs
        QList<int> rowOf;   // per tab index; -1 for hidden tabs
        int rows = 0;
        int tabHeight = 0;
        int rowPitch = 0;
        int height() const { return rows == 0 ? 0 : (rows - 1) * rowPitch + tabHeight; }
    };

    // The natural size of each tab (empty for hidden tabs), measured again
    // only when a caption, an icon or their size, a tab's visibility, the
    // current tab, the font or the style has changed: painting and every size hint lay the
    // rows out again, and measuring a caption is what costs.
    const QList<QSize>& tabSizes() const;
    struct TabKey {
        QString text;
        qint64 icon = 0;
        bool visible = false;
        bool operator==(const TabKey&) const = default;
    };

    RowLayout layoutRows(int width) const;
    RowLayout currentLayout() const { return layoutRows(availableWidth()); }
    int availableWidth() const;
    int rowOverlap() const;
    bool isSelectable(int index) const;
    void tabOption(QStyleOptionTab* option, int index, const RowLayout& layout) const;
    void drawTab(QStylePainter& painter, const QStyleOptionTab& option) const;
    QImage tabShape(const QStyleOptionTab& option, const QRect& reach) const;
    int rowNeighbour(int index, int step, const RowLayout& layout) const;
    QRect baseRect(const RowLayout& layout) const;
    void setHoverIndex(int index);
    QRect paintedRect(const QRect& tab) const;
    QRect paintedRect(int index, const RowLayout& layout) const;
    static constexpr int PaintReach = 2; // beyond the style's overlap, for antialiased edges
    void layoutChanged();

    // A change of the current tab repaints only the tabs it touched: see
    // tabSizeHint().
    void holdUpdates();
    void releaseUpdates();
    void currentTabChanged(int index);
    QRegion changedSincePainted(const RowLayout& now) const;

    int hoverIndex = -1;
    int reportedHeight = -1;
    mutable QList<TabKey> measuredKeys;
    mutable QList<QSize> measuredSizes;
    mutable int measuredCurrent = -1;
    mutable QSize measuredIconSize;
    mutable bool measuring = false;
    // The current tab as currentChanged last told it.
    int knownCurrent = -1;
    bool holding = false;
    // What the last paint showed, to find what a change of the current tab
    // moved or restyled.
    RowLayout painted;
    int paintedCurrent = -1;
};

} // namespace ecr
