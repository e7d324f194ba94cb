#pragma once

#include <QTabWidget>

namespace ecr {

class MultiRowTabBar;

// A tab widget whose tabs wrap onto several rows instead of scrolling, so that
// every caption is visible at once; the row of the current tab sits next to
// the page. Everything else is QTabWidget's: pages, captions, hidden and
// disabled tabs, the current index and its change signal. Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp switch to the next or previous
// visible, enabled tab from any control of the window, a drop-down list too.
//
// The user leaves a page only as the focus leaves it: a click on a tab gives
// the focus to the tab bar, and the keys switching from inside a page pass
// it through the tab bar into the new page; while a control of the page keeps
// the focus (a number out of its bounds) the page stays.
//
// In the focus order the controls of the pages come before the controls that
// follow the page control, however late the pages were filled: from the tab
// bar Tab enters the page shown, then goes on to the window's buttons.
class MultiRowTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit MultiRowTabWidget(QWidget* parent = nullptr);

    MultiRowTabBar* multiRowTabBar() const { return bar; }
    // Where the tab of a visible page is, in this control's coordinates; an
    // empty rectangle for a hidden page.
    QRect tabRect(int index) const;
    int rowCount() const;

    // The size hint is as wide as the widest visible page and as the tabs
    // need to lie in at most this many rows; 1 by default, a single row.
    int tabRowsHint() const { return rowsHint; }
    void setTabRowsHint(int rows);
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void addSwitchShortcuts();
    void stepTab(int step);
    void arrangeFocusOrder();
    void focusPageShown();

    MultiRowTabBar* bar;
    int rowsHint = 1;
};

} // namespace ecr
