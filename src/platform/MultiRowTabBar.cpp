#include "platform/MultiRowTabBar.h"

#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace ecr {

MultiRowTabBar::MultiRowTabBar(QWidget* parent)
    : QTabBar(parent) {
    // Every tab is always in view, so the scrolling and eliding of the
    // single-row bar are never wanted.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    // Connected before any tab widget's own handler, so that updates flow
    // again before anyone reacts to the change.
    connect(this, &QTabBar::currentChanged, this, &MultiRowTabBar::currentTabChanged);
}

// Inside a tab widget the bar is given at most its size hint, so the rows are
// laid out for the width of the whole control.
int MultiRowTabBar::availableWidth() const {
    if (auto* tabs = qobject_cast<const QTabWidget*>(parentWidget()))
        return tabs->width();
    return width();
}

// How far a row of tabs reaches under the row in front of it. Styles draw an
// unselected tab lower than its rectangle (so that the selected one looks
// raised) and leave its bottom open towards the page; the row in front has to
// cover both, or a gap shows between the rows.
int MultiRowTabBar::rowOverlap() const {
    return style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, nullptr, this) +
           style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
}

const QList<QSize>& MultiRowTabBar::tabSizes() const {
    QList<TabKey> keys(count());
    for (int i = 0; i < count(); ++i)
        keys[i] = {tabText(i), tabIcon(i).cacheKey(), isTabVisible(i)};
    const bool wasMeasuring = std::exchange(measuring, true);
    if (keys != measuredKeys || iconSize() != measuredIconSize) {
        measuredSizes = QList<QSize>(count());
        for (int i = 0; i < count(); ++i) {
            if (keys[i].visible)
                measuredSizes[i] = tabSizeHint(i);
        }
        measuredKeys = std::move(keys);
        measuredIconSize = iconSize();
    } else if (currentIndex() != measuredCurrent) {
        // Being current, or next to the current tab, is all that changed for
        // the tabs either side of the change (a style sheet may size them by it).
        for (int changed : {measuredCurrent, currentIndex()}) {
            for (int i = changed - 1; i <= changed + 1; ++i) {
                if (i >= 0 && i < count() && measuredKeys[i].visible)
                    measuredSizes[i] = tabSizeHint(i);
            }
        }
    }
    measuredCurrent = currentIndex();
    measuring = wasMeasuring;
    return measuredSizes;
}

MultiRowTabBar::RowLayout MultiRowTabBar::layoutRows(int width) const {
    const QList<QSize>& sizes = tabSizes();
    RowLayout layout;
    layout.cells.resize(count());
    layout.rowOf.fill(-1, count());
    QList<QList<int>> rows;
    QList<int> widths(count());
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QSize size = sizes[i];
        widths[i] = size.width();
        layout.tabHeight = std::max(layout.tabHeight, size.height());
        if (rows.isEmpty() || (x > 0 && x + size.width() > width)) {
            rows.emplaceBack();
            x = 0;
        }
        rows.last().append(i);
        layout.rowOf[i] = int(rows.size()) - 1;
        x += size.width();
    }
    layout.rows = int(rows.size());
    layout.rowPitch = std::max(1, layout.tabHeight - rowOverlap());

    const int current = currentIndex();
    const int frontRow = layout.rowOf.value(current, -1) >= 0 ? layout.rowOf[current] : 0;
    for (int r = 0; r < layout.rows; ++r) {
        // 0 for the row next to the page, counting upwards from there.
        const int fromFront = (r - frontRow + layout.rows) % layout.rows;
        const int y = (layout.rows - 1 - fromFront) * layout.rowPitch;
        const int height = fromFront == 0 ? layout.tabHeight : layout.rowPitch;
        const QList<int>& row = rows[r];
        int natural = 0;
        for (int i : row)
            natural += widths[i];
        // Once the tabs wrap, every row spans the width, as native multi-line
        // tabs are justified; a single row keeps its natural widths.
        const int extra = layout.rows > 1 ? std::max(0, width - natural) : 0;
        const int share = extra / int(row.size());
        const int remainder = extra % int(row.size());
        x = 0;
        for (int k = 0; k < row.size(); ++k) {
            const int w = widths[row[k]] + share + (k < remainder ? 1 : 0);
            layout.cells[row[k]] = QRect(x, y, w, height);
            x += w;
        }
    }
    return layout;
}

QRect MultiRowTabBar::tabCell(int index) const {
    return currentLayout().cells.value(index);
}

int MultiRowTabBar::rowCount() const {
    return currentLayout().rows;
}

int MultiRowTabBar::tabIndexAt(const QPoint& pos) const {
    const RowLayout layout = currentLayout();
    for (int i = 0; i < layout.cells.size(); ++i) {
        if (layout.cells[i].contains(pos))
            return i;
    }
    return -1;
}

bool MultiRowTabBar::isSelectable(int index) const {
    return index >= 0 && index < count() && isTabVisible(index) && isTabEnabled(index);
}

bool MultiRowTabBar::stepCurrent(int step, bool wrap) {
    const int n = count();
    int i = currentIndex();
    for (int pass = 0; pass < n; ++pass) {
        i += step;
        if (i < 0 || i >= n) {
            if (!wrap)
                return false;
            i = (i + n) % n;
        }
        if (i == currentIndex())
            return false;
        if (isSelectable(i)) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool MultiRowTabBar::selectEdge(bool last) {
    for (int k = 0; k < count(); ++k) {
        const int i = last ? count() - 1 - k : k;
        if (isSelectable(i)) {
            if (i == currentIndex())
                return false;
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

int MultiRowTabBar::widthForRows(int rows) const {
    int low = 0;
    int high = 0;
    for (const QSize& size : tabSizes()) {
        low = std::max(low, size.width());
        high += size.width();
    }
    // The greedy rows never grow in number as the width grows.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (layoutRows(middle).rows <= std::max(1, rows))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int MultiRowTabBar::heightForWidth(int width) const {
    return layoutRows(width).height();
}

// A window that is not active takes the focus when it becomes active; the
// control that had it lost it when the window went inactive.
bool MultiRowTabBar::takeFocus(Qt::FocusReason reason) {
    setFocus(reason);
    return window()->focusWidget() == this;
}

QSize MultiRowTabBar::sizeHint() const {
    // As wide as all tabs in one row: inside a tab widget that makes the bar
    // take the whole width whenever the tabs wrap.
    int natural = 0;
    for (const QSize& size : tabSizes())
        natural += size.width();
    return {natural, currentLayout().height()};
}

QSize MultiRowTabBar::minimumSizeHint() const {
    int widest = 0;
    for (const QSize& size : tabSizes())
        widest = std::max(widest, size.width());
    return {widest, currentLayout().height()};
}

void MultiRowTabBar::tabOption(QStyleOptionTab* option, int index, const RowLayout& layout) const {
    initStyleOption(option, index);
    const QRect cell = layout.cells[index];
    // Rows behind the front one are painted full height; the row in front of
    // them covers their lower part.
    option->rect = QRect(cell.topLeft(), QSize(cell.width(), layout.tabHeight));
    option->text = tabText(index);

    const int previous = rowNeighbour(index, -1, layout);
    const int next = rowNeighbour(index, 1, layout);
    if (previous < 0 && next < 0)
        option->position = QStyleOptionTab::OnlyOneTab;
    else if (previous < 0)
        option->position = QStyleOptionTab::Beginning;
    else if (next < 0)
        option->position = QStyleOptionTab::End;
    else
        option->position = QStyleOptionTab::Middle;
    if (previous >= 0 && previous == currentIndex())
        option->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (next >= 0 && next == currentIndex())
        option->selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        option->selectedPosition = QStyleOptionTab::NotAdjacent;

    const bool enabled = isEnabled() && isTabEnabled(index);
    option->state.setFlag(QStyle::State_Enabled, enabled);
    if (!enabled)
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    option->state.setFlag(QStyle::State_MouseOver, enabled && index == hoverIndex);
    option->state.setFlag(QStyle::State_HasFocus, hasFocus() && index == currentIndex());
}

// The line the front row stands on, when the bar draws it.
QRect MultiRowTabBar::baseRect(const RowLayout& layout) const {
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    return {0, layout.height() - overlap, width(), overlap};
}

// The visible tab beside index in its row, -1 at the row's end.
int MultiRowTabBar::rowNeighbour(int index, int step, const RowLayout& layout) const {
    if (layout.rowOf.value(index, -1) < 0)
        return -1;
    for (int i = index + step; i >= 0 && i < layout.rowOf.size(); i += step) {
        if (layout.rowOf[i] >= 0)
            return layout.rowOf[i] == layout.rowOf[index] ? i : -1;
    }
    return -1;
}

// Where painting a tab may reach: styles draw a selected tab a little wider
// than its rectangle, over its neighbours.
QRect MultiRowTabBar::paintedRect(const QRect& tab) const {
    const int reach =
        std::max(0, style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this)) + PaintReach;
    return tab.adjusted(-reach, -reach, reach, reach);
}

QRect MultiRowTabBar::paintedRect(int index, const RowLayout& layout) const {
    const QRect cell = layout.cells.value(index);
    if (cell.isEmpty())
        return {};
    return paintedRect(QRect(cell.topLeft(), QSize(cell.width(), layout.tabHeight)));
}

void MultiRowTabBar::paintEvent(QPaintEvent* event) {
    const RowLayout layout = currentLayout();
    if (layout.height() != reportedHeight) {
        // A tab shown or hidden through the bar itself lays nothing out.
        reportedHeight = layout.height();
        updateGeometry();
    }
    painted = layout;
    paintedCurrent = currentIndex();
    QStylePainter painter(this);
    if (drawBase()) {
        QStyleOptionTabBarBase base;
        base.initFrom(this);
        base.shape = shape();
        base.documentMode = documentMode();
        base.rect = baseRect(layout);
        base.tabBarRect = rect();
        base.selectedTabRect = layout.cells.value(currentIndex());
        painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    }

    // Back rows first, top down, so that each row covers the foot of the one
    // behind it; the current tab last, over its neighbours.
    QList<int> order;
    for (int i = 0; i < count(); ++i) {
        if (layout.rowOf[i] >= 0 && i != currentIndex())
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return layout.cells[a].y() < layout.cells[b].y(); });
    if (layout.rowOf.value(currentIndex(), -1) >= 0)
        order.append(currentIndex());
    // Only the tabs that reach into the part to paint: text is what costs,
    // and a hover or a single tab's change repaints only its own place.
    const QRegion& dirty = event->region();
    for (int i : order) {
        if (!dirty.intersects(paintedRect(i, layout)))
            continue;
        QStyleOptionTab option;
        tabOption(&option, i, layout);
        drawTab(painter, option);
    }
}

// Fusion draws a tab as its shape, then its caption on it. The shape is the
// same for every tab of its size and state and the costlier half (smoothed
// rounded outlines and gradients), so it comes from an image the style drew
// once for the process; the caption is drawn live, as the style draws it.
// Other styles and style sheets draw their tabs whole, as they choose.
void MultiRowTabBar::drawTab(QStylePainter& painter, const QStyleOptionTab& option) const {
    const QStyle* look = style();
    if (look->inherits("QStyleSheetStyle") ||
        look->name().compare(u"fusion", Qt::CaseInsensitive)) {
        painter.drawControl(QStyle::CE_TabBarTab, option);
        return;
    }
    const QRect reach = paintedRect(option.rect);
    painter.drawImage(reach.topLeft(), tabShape(option, reach));
    painter.drawControl(QStyle::CE_TabBarTabLabel, option);
}

namespace {

struct TabShapeKey {
    QString style;
    QSize size;
    qreal scale;
    qint64 palette;
    int state, shape, position, selectedPosition, corners, features, tabIndex;
    bool documentMode;
    Qt::LayoutDirection direction;
    friend bool operator==(const TabShapeKey&, const TabShapeKey&) = default;
};

size_t qHash(const TabShapeKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.style, key.size.width(), key.size.height(), key.scale, key.palette,
                      key.state, key.shape, key.position, key.selectedPosition, key.corners,
                      key.features, key.tabIndex, key.documentMode, int(key.direction));
}

// The wizard's tabs in their few states take about a hundred shapes (some
// 15 KB each); past this many they are drawn again rather than kept.
constexpr qsizetype MaxTabShapes = 300;

} // namespace

QImage MultiRowTabBar::tabShape(const QStyleOptionTab& option, const QRect& reach) const {
    static QHash<TabShapeKey, QImage> shapes;
    const qreal scale = devicePixelRatioF();
    TabShapeKey key{style()->name(),
                    reach.size(),
                    scale,
                    option.palette.cacheKey(),
                    int(option.state),
                    int(option.shape),
                    int(option.position),
                    int(option.selectedPosition),
                    int(option.cornerWidgets),
                    int(option.features),
                    option.tabIndex,
                    option.documentMode,
                    option.direction};
    if (const auto found = shapes.constFind(key); found != shapes.constEnd())
        return *found;
    QImage image(reach.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    QStyleOptionTab atOrigin = option;
    atOrigin.rect.translate(-reach.topLeft());
    style()->drawControl(QStyle::CE_TabBarTabShape, &atOrigin, &imagePainter, this);
    imagePainter.end();
    if (shapes.size() >= MaxTabShapes)
        shapes.clear();
    shapes.insert(std::move(key), image);
    return image;
}

void MultiRowTabBar::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int index = tabIndexAt(event->position().toPoint());
    Q_EMIT tabBarClicked(index);
    if (isSelectable(index) && takeFocus(Qt::MouseFocusReason))
        setCurrentIndex(index);
}

void MultiRowTabBar::mouseMoveEvent(QMouseEvent* event) {
    setHoverIndex(tabIndexAt(event->position().toPoint()));
    event->accept();
}

// The single-row bar would move tabs or press close buttons here.
void MultiRowTabBar::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void MultiRowTabBar::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT tabBarDoubleClicked(tabIndexAt(event->position().toPoint()));
}

void MultiRowTabBar::leaveEvent(QEvent* event) {
    setHoverIndex(-1);
    QTabBar::leaveEvent(event);
}

void MultiRowTabBar::setHoverIndex(int index) {
    if (index == hoverIndex)
        return;
    const RowLayout layout = currentLayout();
    update(paintedRect(hoverIndex, layout));
    hoverIndex = index;
    update(paintedRect(hoverIndex, layout));
}

void MultiRowTabBar::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    bool handled = modifiers == Qt::NoModifier;
    if (handled) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            stepCurrent(-1, false);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            stepCurrent(1, false);
            break;
        case Qt::Key_Home:
            selectEdge(false);
            break;
        case Qt::Key_End:
            selectEdge(true);
            break;
        default:
            handled = false;
        }
    }
    // Anything else, Ctrl+Tab among it, goes on to the tab widget.
    event->setAccepted(handled);
}

void MultiRowTabBar::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void MultiRowTabBar::resizeEvent(QResizeEvent* event) {
    QTabBar::resizeEvent(event);
    layoutChanged();
}

void MultiRowTabBar::changeEvent(QEvent* event) {
    QTabBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measuredKeys.clear();
        layoutChanged();
    }
}

void MultiRowTabBar::tabInserted(int index) {
    QTabBar::tabInserted(index);
    layoutChanged();
}

void MultiRowTabBar::tabRemoved(int index) {
    QTabBar::tabRemoved(index);
    hoverIndex = -1;
    layoutChanged();
}

void MultiRowTabBar::tabLayoutChange() {
    // The single-row layout of QTabBar still runs underneath; its scroll
    // buttons, shown when someone turns them on, would cover the rows.
    for (auto* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->hide();
    layoutChanged();
}

void MultiRowTabBar::layoutChanged() {
    releaseUpdates();
    knownCurrent = currentIndex();
    const int height = currentLayout().height();
    if (height != reportedHeight) {
        reportedHeight = height;
        updateGeometry();
    }
    update();
}

// QTabBar::setCurrentIndex marks the whole bar for repainting, and with
// several rows that is every caption's text again on each change. Just before,
// it measures the tab that has become current, while currentChanged has not
// been sent yet: updates are held back from that moment to the signal, which
// then repaints only what the change touched. Measuring done here and any
// other path that ends without the signal release them at once or from the
// event loop, with the whole bar repainted.
QSize MultiRowTabBar::tabSizeHint(int index) const {
    if (!measuring && !holding && index == currentIndex() && index != knownCurrent && isVisible())
        const_cast<MultiRowTabBar*>(this)->holdUpdates();
    return QTabBar::tabSizeHint(index);
}

void MultiRowTabBar::holdUpdates() {
    if (!updatesEnabled())
        return;
    holding = true;
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QMetaObject::invokeMethod(
        this, [this] { releaseUpdates(); }, Qt::QueuedConnection);
}

void MultiRowTabBar::releaseUpdates() {
    if (!std::exchange(holding, false))
        return;
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update();
}

void MultiRowTabBar::currentTabChanged(int index) {
    knownCurrent = index;
    if (!std::exchange(holding, false))
        return;
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(changedSincePainted(currentLayout()));
}

// The tabs whose look differs from the last paint after a change of the
// current tab: the tabs that were and are current, their neighbours in the
// row (drawn against the current one), and every tab that moved.
QRegion MultiRowTabBar::changedSincePainted(const RowLayout& now) const {
    if (painted.cells.size() != now.cells.size() || painted.height() != now.height())
        return rect();
    QRegion region;
    auto add = [&](int index, const RowLayout& layout) {
        for (int i : {rowNeighbour(index, -1, layout), index, rowNeighbour(index, 1, layout)})
            region += paintedRect(i, layout);
    };
    for (int index : {paintedCurrent, currentIndex()}) {
        add(index, painted);
        add(index, now);
    }
    for (int i = 0; i < now.cells.size(); ++i) {
        if (painted.cells[i] != now.cells[i]) {
            region += paintedRect(i, painted);
            region += paintedRect(i, now);
        }
    }
    if (drawBase())
        region += baseRect(now);
    return region;
}

} // namespace ecr
