/*
 * Tests a tab control that wraps its tabs into several justified rows and keeps the row of the
 * current tab next to the page. Most tests build a Pages object, change the control through its
 * public calls or through simulated keys and clicks, let the events run, and then check tab
 * rectangles, row counts and signals. A second group compares pixels: the screen against a full
 * repaint, and the bar's own drawing against that of the style. Geometry is only valid after the
 * events have been processed, so that step comes before each measurement that depends on a delayed
 * layout.
 */
#include "platform/MultiRowTabBar.h"
#include "platform/MultiRowTabWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace ecr;

namespace {

// The tests address tabs by their position in this list, and the lengths of the captions decide
// where rows break. Changing an entry can therefore upset tests that count on tabs 1 to 4 sharing
// a row.
const QStringList Captions = {"Основные",
                              "Устройства",
                              "Скидки/время",
                              "Кассиры",
                              "Клише/реклама",
                              "Налоги",
                              "Налоги по секциям",
                              "Секции",
                              "Печать чека",
                              "Печать",
                              "Параметры печати",
                              "Скорость печати",
                              "Шрифт",
                              "Параметры ретрактора",
                              "Скидки/надбавки",
                              "Расчеты",
                              "Настройки GSM/Wi-Fi",
                              "ОФД"};

// The wizard's 18 tabs in a shown control 640 pixels wide; every page holds
// a line edit and a drop-down list.
struct Pages {
    // Builds, sizes and shows the control, so a test gets it already laid out. Adding a page hands
    // it to the control, which deletes it.
    explicit Pages(int width = 640) {
        for (const QString& caption : Captions) {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            layout->addWidget(new QLineEdit);
            auto* list = new QComboBox;
            list->addItems({QStringLiteral("Нет"), QStringLiteral("Да")});
            layout->addWidget(list);
            control.addTab(page, caption);
        }
        control.resize(width, 420);
        control.show();
        // Lets the show and resize events run, so that the tab rectangles are final before a test
        // asks for them.
        QApplication::processEvents();
    }

    QWidget* bar() { return control.tabBar(); }
    // tabRect() answers in the control's coordinates while mouse events go to the bar, hence the
    // mapping. It is worked out on each call, because selecting a tab can move the rows.
    QPoint centre(int index) { return bar()->mapFrom(&control, control.tabRect(index).center()); }
    void click(int index) { QTest::mouseClick(bar(), Qt::LeftButton, {}, centre(index)); }
    // The last pixel row taken up by tabs. QRect::bottom() is inclusive: a row 30 pixels high at y
    // = 0 ends at 29.
    int stripBottom() {
        int bottom = 0;
        for (int i = 0; i < control.count(); ++i)
            bottom = std::max(bottom, control.tabRect(i).bottom());
        return bottom;
    }

    MultiRowTabWidget control;
};

// Every visible tab lies inside the control, at least as wide as its caption,
// and no two tabs share a pixel.
void checkTabsApart(MultiRowTabWidget& control) {
    // Measured with the bar's own font, so that the check stays right after a test has changed the
    // font.
    const QFontMetrics metrics(control.tabBar()->font());
    for (int i = 0; i < control.count(); ++i) {
        const QRect r = control.tabRect(i);
        if (!control.isTabVisible(i)) {
            // A hidden tab keeps its index but may take up no room.
            QVERIFY2(r.isEmpty(), qPrintable(control.tabText(i)));
            continue;
        }
        QVERIFY2(control.rect().contains(r), qPrintable(control.tabText(i)));
        QVERIFY2(r.width() > metrics.horizontalAdvance(control.tabText(i)),
                 qPrintable(control.tabText(i)));
        // Comparing only with earlier tabs covers each pair once.
        for (int j = 0; j < i; ++j)
            QVERIFY2(!r.intersects(control.tabRect(j)),
                     qPrintable(control.tabText(i) + " / " + control.tabText(j)));
    }
}

} // namespace

// The slots run in the order declared here. Those with a _data partner run once for each row of
// its table, each time with a new control.
class TestPageControl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyTabShowsInRows_data();
    void everyTabShowsInRows();
    void clickSelects();
    void hiddenTabKeepsItsIndex();
    void keyboard_data();
    void keyboard();
    void widerControlHasFewerRows();
    void changedTabsAreLaidOutAgain_data();
    void changedTabsAreLaidOutAgain();
    void sizeHintHoldsTheTabsInRows_data();
    void sizeHintHoldsTheTabsInRows();
    void changedTabIsRepainted_data();
    void changedTabIsRepainted();
    void tabChangeLeavesTheOtherRowsAlone();
    void tabsLookAsTheStyleDrawsThem_data();
    void tabsLookAsTheStyleDrawsThem();
    void screenshot();
};

// Runs once before all tests and fixes the style, so that sizes and row breaks do not depend on
// the desktop the tests run on.
void TestPageControl::initTestCase() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

// Takes a current tab from the start, the middle and the end of the 18, since a different row has
// to come to the front for each.
void TestPageControl::everyTabShowsInRows_data() {
    QTest::addColumn<int>("current");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 8;
    QTest::newRow("last") << 17;
}

// The row of the current tab is the one next to the page, and the page starts
// below the rows.
void TestPageControl::everyTabShowsInRows() {
    QFETCH(int, current);
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    control.setCurrentIndex(current);
    // At 640 pixels the captions must not fit in one row, or the checks on row order would mean
    // nothing.
    QVERIFY(control.rowCount() > 1);
    checkTabsApart(control);

    const QRect selected = control.tabRect(current);
    // No tab may reach lower than the current one, so its row is the lowest.
    QCOMPARE(selected.bottom(), pages.stripBottom());
    // The page may overlap the tab by a little, as styles draw the two joined: with a tab ending
    // at 60 the page has to start at 58 or lower.
    QVERIFY(control.currentWidget()->mapTo(&control, QPoint()).y() > selected.bottom() - 3);
    // Wrapped rows are justified: each ends at the right edge.
    for (int i = 0; i < control.count(); ++i) {
        // A row ends where the next tab has another y, or at the last tab of all. No tab is hidden
        // here, so the neighbour always has a real rectangle.
        const bool lastInRow =
            i + 1 == control.count() || control.tabRect(i + 1).y() != control.tabRect(i).y();
        if (lastInRow)
            QCOMPARE(control.tabRect(i).right(), control.width() - 1);
    }
}

void TestPageControl::clickSelects() {
    // The page control is used as a user would, with one tab disabled and later the whole control.
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    control.setTabEnabled(5, false);
    QSignalSpy changed(&control, &QTabWidget::currentChanged);

    pages.click(13);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 13);
    QCOMPARE(control.currentIndex(), 13);
    // The row of the clicked tab has moved down next to the page.
    QCOMPARE(control.tabRect(13).bottom(), pages.stripBottom());

    // Neither clicking the current tab again nor clicking a disabled one may send the signal, so
    // the count stays at one.
    pages.click(13);
    pages.click(5);
    QCOMPARE(changed.count(), 1);

    // A disabled control receives no mouse events at all.
    control.setEnabled(false);
    // A click is a press and a release, and Qt Test warns for each that the disabled widget did
    // not take it. An announcement covers one message, so two are needed, and they must come
    // before the click.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted"));
    pages.click(2);
    QCOMPARE(control.currentIndex(), 13);
    control.setEnabled(true);
    pages.click(2);
    QCOMPARE(control.currentIndex(), 2);
    // Two changes in all, to 13 and to 2. The click made while the control was disabled must not
    // be delivered later.
    QCOMPARE(changed.count(), 2);
}

void TestPageControl::hiddenTabKeepsItsIndex() {
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    QWidget* hidden = control.widget(6);
    // Made current first, so that hiding it forces the control to choose another tab.
    control.setCurrentIndex(6);
    QSignalSpy changed(&control, &QTabWidget::currentChanged);

    control.setTabVisible(6, false);
    QApplication::processEvents();
    QCOMPARE(control.count(), Captions.size());
    QCOMPARE(control.indexOf(hidden), 6);
    QVERIFY(!control.isTabVisible(6));
    // Exactly one signal: the choice goes straight to the new tab, without stops in between.
    QCOMPARE(changed.count(), 1);
    QVERIFY(control.currentIndex() != 6);
    QVERIFY(control.isTabVisible(control.currentIndex()));
    checkTabsApart(control);

    // Fewer tabs take fewer rows, and the page moves up under them.
    const int rows = control.rowCount();
    const int pageTop = control.currentWidget()->mapTo(&control, QPoint()).y();
    // Leaves eight visible tabs, 0 to 8 without 6, which need fewer rows at the same width.
    for (int i = 9; i < control.count(); ++i)
        control.setTabVisible(i, false);
    QApplication::processEvents();
    QVERIFY(control.rowCount() < rows);
    QVERIFY(control.currentWidget()->mapTo(&control, QPoint()).y() < pageTop);
    checkTabsApart(control);

    control.setCurrentIndex(5);
    control.tabBar()->setFocus();
    // The key must step over the hidden tab 6, so it goes from 5 to 7.
    QTest::keyClick(pages.bar(), Qt::Key_Right);
    QCOMPARE(control.currentIndex(), 7);
}

// Each row names the tab to start from, the key with its modifiers, the widget that has the focus
// (bar, edit or list) and the tab expected. The arrow keys stop at both ends, whereas Ctrl+Tab
// goes round.
void TestPageControl::keyboard_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("expected");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // Tab 4 is disabled and tab 6 hidden: both are stepped over.
    QTest::newRow("Right") << 3 << int(Qt::Key_Right) << none << "bar" << 5;
    QTest::newRow("Down") << 5 << int(Qt::Key_Down) << none << "bar" << 7;
    QTest::newRow("Left") << 5 << int(Qt::Key_Left) << none << "bar" << 3;
    QTest::newRow("Up") << 1 << int(Qt::Key_Up) << none << "bar" << 0;
    // No step is possible, so the expected tab equals the start and the test then also demands
    // that no signal is sent.
    QTest::newRow("Left at the first tab") << 0 << int(Qt::Key_Left) << none << "bar" << 0;
    QTest::newRow("Right at the last tab") << 17 << int(Qt::Key_Right) << none << "bar" << 17;
    QTest::newRow("Home") << 9 << int(Qt::Key_Home) << none << "bar" << 0;
    QTest::newRow("End") << 9 << int(Qt::Key_End) << none << "bar" << 17;
    QTest::newRow("Ctrl+Tab") << 3 << int(Qt::Key_Tab) << ctrl << "bar" << 5;
    QTest::newRow("Ctrl+Tab wraps") << 17 << int(Qt::Key_Tab) << ctrl << "bar" << 0;
    QTest::newRow("Ctrl+Tab in a page") << 5 << int(Qt::Key_Tab) << ctrl << "edit" << 7;
    // With Shift held, Qt delivers the Tab key as Key_Backtab, so that is the key to send.
    QTest::newRow("Ctrl+Shift+Tab in a page")
        << 7 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "edit" << 5;
    QTest::newRow("Ctrl+Shift+Tab wraps")
        << 0 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "bar" << 17;
    QTest::newRow("Ctrl+PageDown") << 3 << int(Qt::Key_PageDown) << ctrl << "edit" << 5;
    QTest::newRow("Ctrl+PageUp") << 5 << int(Qt::Key_PageUp) << ctrl << "bar" << 3;
    // A drop-down list takes the arrows and the page keys for itself, but
    // not these.
    QTest::newRow("Ctrl+Tab in a list") << 3 << int(Qt::Key_Tab) << ctrl << "list" << 5;
    QTest::newRow("Ctrl+Shift+Tab in a list")
        << 5 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "list" << 3;
    QTest::newRow("Ctrl+PageDown in a list") << 3 << int(Qt::Key_PageDown) << ctrl << "list" << 5;
    QTest::newRow("Ctrl+PageUp in a list") << 5 << int(Qt::Key_PageUp) << ctrl << "list" << 3;
}

void TestPageControl::keyboard() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, from);
    QFETCH(int, expected);
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    // The same two gaps for every row, so that each step near them has to pass over a disabled or
    // a hidden tab.
    control.setTabEnabled(4, false);
    control.setTabVisible(6, false);
    control.setCurrentIndex(start);
    // The user must be able to reach the bar with the Tab key and not only with the mouse.
    QVERIFY(pages.bar()->focusPolicy() & Qt::TabFocus);
    QWidget* target = pages.bar();
    // The field is taken from the page that is current now, as fields on the other pages are not
    // visible and could not take the focus.
    if (from == QLatin1String("edit"))
        target = control.currentWidget()->findChild<QLineEdit*>();
    else if (from == QLatin1String("list"))
        target = control.currentWidget()->findChild<QComboBox*>();
    // Focus only works in an active window, so this has to come before setFocus().
    QVERIFY(QTest::qWaitForWindowActive(&control));
    target->setFocus();
    // Remembered to show later that the list did not react to the key as well.
    const int listIndex = control.currentWidget()->findChild<QComboBox*>()->currentIndex();
    // Created after the starting tab was set, so that only changes made by the key are counted.
    QSignalSpy changed(&control, &QTabWidget::currentChanged);

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(control.currentIndex(), expected);
    QCOMPARE(changed.count(), start == expected ? 0 : 1);
    // Looks at the page the key was pressed on, which is no longer the current one if the tab has
    // changed.
    QCOMPARE(control.widget(start)->findChild<QComboBox*>()->currentIndex(), listIndex);
}

void TestPageControl::widerControlHasFewerRows() {
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    const int rows = control.rowCount();
    const int pageTop = control.currentWidget()->mapTo(&control, QPoint()).y();
    // The minimum height has to include all rows of tabs and leave something for the page.
    QVERIFY(control.minimumSizeHint().height() > pages.stripBottom());

    // More width means fewer rows, and the page has to move up into the room that becomes free.
    control.resize(1100, 420);
    QApplication::processEvents();
    QVERIFY(control.rowCount() < rows);
    QVERIFY(control.currentWidget()->mapTo(&control, QPoint()).y() < pageTop);
    checkTabsApart(control);

    const int wideRows = control.rowCount();
    QFont larger = control.font();
    // The opposite direction: with letters twice the size the captions must be measured again, and
    // at an unchanged width they need more rows.
    larger.setPointSizeF(larger.pointSizeF() * 2);
    control.setFont(larger);
    QApplication::processEvents();
    QVERIFY(control.rowCount() > wideRows);
    checkTabsApart(control);
}

// Varies what changes (a longer or shorter caption, or a tab hidden) and whether the control is
// visible at that moment.
void TestPageControl::changedTabsAreLaidOutAgain_data() {
    QTest::addColumn<bool>("whileHidden");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hideTab");
    // Four times the 12 characters of the caption, 48 in all, so the tab clearly needs more room
    // than before.
    const QString longer = Captions[2].repeated(4);
    QTest::newRow("longer caption") << false << longer << false;
    QTest::newRow("longer caption, control hidden") << true << longer << false;
    QTest::newRow("shorter caption") << false << QStringLiteral("Ск") << false;
    // The caption stays the same here, so the visibility alone has to cause the new layout.
    QTest::newRow("tab hidden") << false << Captions[2] << true;
    QTest::newRow("tab hidden, control hidden") << true << Captions[2] << true;
}

// The bar remembers its tabs' sizes between layouts; a caption or a tab's
// visibility changed since, shown or not, is measured again.
void TestPageControl::changedTabsAreLaidOutAgain() {
    QFETCH(bool, whileHidden);
    QFETCH(QString, caption);
    QFETCH(bool, hideTab);
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    checkTabsApart(control);
    const int rows = control.rowCount();
    if (whileHidden)
        control.hide();
    // Both setters are called for every data row; the one that does not apply gets the value the
    // tab already has.
    control.setTabText(2, caption);
    control.setTabVisible(2, !hideTab);
    control.show();
    QApplication::processEvents();
    checkTabsApart(control);
    // The cell is the tab's place in the row, and it must be empty exactly when the tab is hidden.
    const QRect cell = control.multiRowTabBar()->tabCell(2);
    QCOMPARE(cell.isEmpty(), hideTab);
    if (caption.size() > Captions[2].size())
        QVERIFY(control.rowCount() >= rows);
    // The rows still fill the width exactly: no gap where the old size was.
    int rowWidth = 0;
    for (int i = 0; i < control.count(); ++i) {
        const QRect r = control.multiRowTabBar()->tabCell(i);
        // Picks the cells in the same row as tab 0. Together they must come to the control's
        // width; a size kept from before the change would make the sum too large or too small.
        if (!r.isEmpty() && r.y() == control.multiRowTabBar()->tabCell(0).y())
            rowWidth += r.width();
    }
    QCOMPARE(rowWidth, control.width());
}

void TestPageControl::sizeHintHoldsTheTabsInRows_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("one row") << 1;
    QTest::newRow("three rows") << 3;
    QTest::newRow("five rows") << 5;
}

// At its size hint the control holds its tabs in the rows asked for, and it
// is no wider than that needs: a pixel less takes another row.
void TestPageControl::sizeHintHoldsTheTabsInRows() {
    QFETCH(int, rows);
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    // Gives the first page a known size to ask for, so that the height check at the end has
    // something to measure.
    auto* content = new QWidget;
    content->setFixedSize(200, 250);
    control.widget(0)->layout()->addWidget(content);
    control.setCurrentIndex(0);
    QApplication::processEvents(); // the layout shows its widget later
    // The wish for a number of rows has to be set before the size hint is taken, since the hint is
    // worked out from it.
    control.setTabRowsHint(rows);
    control.resize(control.sizeHint());
    QApplication::processEvents();
    QCOMPARE(control.rowCount(), rows);
    checkTabsApart(control);
    const MultiRowTabBar* bar = control.multiRowTabBar();
    const int width = bar->widthForRows(rows);
    QVERIFY(width <= control.width());
    // Proves that the width is the smallest possible: one pixel less and the bar becomes higher,
    // because one more row is needed.
    QVERIFY(bar->heightForWidth(width - 1) > bar->heightForWidth(width));
    // The rows of tabs must not take their room from the page: it still gets the height it asks
    // for.
    QVERIFY(control.currentWidget()->height() >= control.currentWidget()->sizeHint().height());
}

void TestPageControl::changedTabIsRepainted_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("change");
    // The style sheet marks the tab under the mouse.
    for (const char* style : {"Fusion", "Windows", "Fusion, hover marked"}) {
        // Eleven changes for each of the three styles, 33 rows in all.
        for (const char* change :
             {"caption", "disabled", "hidden", "current in its row", "current in another row",
              "current beside a disabled tab", "current beside a hidden tab", "current by key",
              "current twice before a paint", "hover", "hover left"})
            QTest::addRow("%s, %s", style, change) << QString::fromLatin1(style) << change;
    }
}

// The bar paints only what a repaint reaches; what the screen shows after a
// tab's text or state changed is what painting the whole control shows.
void TestPageControl::changedTabIsRepainted() {
    QFETCH(QString, style);
    QFETCH(QString, change);
    // The name ends at the first comma, so "Fusion, hover marked" creates Fusion. The style is
    // declared before the control because setStyle() does not take ownership, and the control must
    // be gone before the style is.
    const std::unique_ptr<QStyle> ownStyle(QStyleFactory::create(style.section(u',', 0, 0)));
    QVERIFY(ownStyle);
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    control.setStyle(ownStyle.get());
    if (style.contains(QStringLiteral("hover")))
        control.setStyleSheet(QStringLiteral("QTabBar::tab:hover { background: #80c0ff; }"));
    control.setCurrentIndex(1);
    // Puts the mouse on tab 2 from the start, so that the hover rows begin with a marked tab that
    // has to be unmarked.
    QTest::mouseMove(pages.bar(), pages.centre(2));
    QApplication::processEvents();
    // Finds the first tab that is not in the row of tab 1. Selecting it brings another row to the
    // front. The result is -1 if there is just one row, which fails the check below.
    const int otherRow = [&] {
        for (int i = 0; i < control.count(); ++i) {
            if (control.tabRect(i).y() != control.tabRect(1).y())
                return i;
        }
        return -1;
    }();
    QVERIFY(otherRow >= 0);
    // The changes within a row below keep to the row of tabs 1 to 4.
    for (int i = 2; i <= 4; ++i)
        QCOMPARE(control.tabRect(i).y(), control.tabRect(1).y());

    if (change == "current beside a disabled tab" || change == "current beside a hidden tab") {
        // The neighbour changes first and is painted; then the current tab moves next to it.
        if (change.contains(QStringLiteral("disabled")))
            control.setTabEnabled(3, false);
        else
            control.setTabVisible(3, false);
        // Paints the neighbour's change now, so that only the move of the current tab is left to
        // be repainted afterwards.
        QApplication::processEvents();
    }
    // Focus can change how a tab is drawn, so it is given and painted before the key press that is
    // being tested.
    if (change == "current by key") {
        QVERIFY(QTest::qWaitForWindowActive(&control));
        pages.bar()->setFocus();
        QApplication::processEvents();
    }

    if (change == "caption")
        control.setTabText(2, QStringLiteral("Скидки"));
    else if (change == "disabled")
        control.setTabEnabled(2, false);
    else if (change == "hidden")
        control.setTabVisible(2, false);
    else if (change == "current in its row")
        control.setCurrentIndex(2);
    else if (change == "current in another row")
        control.setCurrentIndex(otherRow);
    else if (change.startsWith(QStringLiteral("current beside")))
        control.setCurrentIndex(4);
    else if (change == "current by key")
        QTest::keyClick(pages.bar(), Qt::Key_Right);
    else if (change == "current twice before a paint") {
        // No events run between the two calls. The rows move forward and back before anything is
        // painted, and the repaint has to cover both moves.
        control.setCurrentIndex(otherRow);
        control.setCurrentIndex(2);
    } else if (change == "hover")
        QTest::mouseMove(pages.bar(), pages.centre(3));
    else
        QTest::mouseMove(&control, control.rect().bottomRight() - QPoint(5, 5));
    // Runs the paint events that the change asked for, and no others. A tab forgotten by the bar
    // stays wrong on the screen.
    QApplication::processEvents();

    // Reaches two pixel rows below the tabs, to include the line where they meet the page.
    const QRect strip(QPoint(0, 0), QSize(control.width(), pages.stripBottom() + 3));
    // Takes the pixels as they are on the screen. This has to happen before grab(), which makes
    // the control draw itself anew.
    const QImage shown = control.screen()
                             ->grabWindow(control.winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(strip);
    // The reference picture: everything drawn at once. Both are turned into the same format so
    // that they can be compared exactly.
    const QImage whole = control.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(strip);
    QCOMPARE(shown.size(), whole.size());
    QVERIFY(shown == whole);
}

namespace {

// Collects what a widget is asked to paint.
struct PaintedRegion : QObject {
    // Listens from the moment it is made, so earlier paint events have to be processed before
    // that.
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        // The widget still has to paint, so the event is passed on.
        return false;
    }
    QRegion region;
};

} // namespace

// A change of the current tab within its row, onto a page shown for the first
// time, repaints that row's changed tabs, not the rows behind it: redrawing
// every caption on each change is what a tab change would cost otherwise.
void TestPageControl::tabChangeLeavesTheOtherRowsAlone() {
    Pages pages;
    MultiRowTabWidget& control = pages.control;
    control.setCurrentIndex(1);
    QApplication::processEvents();
    // The last tab stands in for the rows at the back. The checks that follow make sure that its
    // row really lies above that of tab 1.
    const QRect back = control.multiRowTabBar()->tabCell(Captions.size() - 1);
    QVERIFY(control.rowCount() > 2);
    QVERIFY(back.bottom() < control.multiRowTabBar()->tabCell(1).top());

    // Made only after the first selection has been painted, so that it records nothing but the
    // change from tab 1 to tab 2.
    const PaintedRegion painted(pages.bar());
    control.setCurrentIndex(2);
    QApplication::processEvents();
    // Both tabs need new drawing: tab 2 because it became current and tab 1 because it no longer
    // is.
    QVERIFY(painted.region.contains(control.multiRowTabBar()->tabCell(2).center()));
    QVERIFY(painted.region.contains(control.multiRowTabBar()->tabCell(1).center()));
    QVERIFY(!painted.region.intersects(back));
}

// Saves a picture of the control for a person to look at when
// ZEM_PAGECONTROL_SHOT names a file.
void TestPageControl::tabsLookAsTheStyleDrawsThem_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("state");
    // "first paint" matches none of the branches in the test, so for that row the tabs stay as
    // they were first shown.
    for (const char* state : {"first paint", "current in another row", "disabled tab"})
        QTest::addRow("Fusion, %s", state) << QStringLiteral("Fusion") << state;
}

// Fusion tabs, drawn with shapes kept from earlier paints, look as the style
// draws each tab whole (here through a proxy of the style, which the bar
// draws whole), but for a step of colour on smoothed edges.
void TestPageControl::tabsLookAsTheStyleDrawsThem() {
    QFETCH(QString, style);
    QFETCH(QString, state);
    const std::unique_ptr<QStyle> kept(QStyleFactory::create(style));
    auto* whole = new QProxyStyle(QStyleFactory::create(style)); // owned by its widget
    // Makes sure that the proxy does not carry the style's own name. Otherwise the bar could treat
    // both controls alike, and the comparison would be of a drawing with itself.
    QVERIFY(whole->name().compare(style, Qt::CaseInsensitive) != 0);
    Pages keptPages;
    Pages wholePages;
    keptPages.control.setStyle(kept.get());
    // A style set on a widget does not pass to its children, so the bar needs it separately.
    keptPages.bar()->setStyle(kept.get());
    wholePages.control.setStyle(whole);
    wholePages.bar()->setStyle(whole);
    // setStyle() takes no ownership, so the control is made the parent and deletes the proxy. The
    // other style is held by the pointer above, which outlives the control.
    whole->setParent(&wholePages.control);
    for (Pages* pages : {&keptPages, &wholePages}) {
        // Painted once first, so that the shapes come from the kept images.
        pages->control.repaint();
        // Both controls get the same change after their first painting, so any difference left
        // comes from the way the tabs are drawn.
        if (state == "current in another row")
            pages->control.setCurrentIndex(int(Captions.size()) - 1);
        else if (state == "disabled tab")
            pages->control.setTabEnabled(2, false);
    }
    QApplication::processEvents();
    const QRect strip(QPoint(0, 0), QSize(keptPages.control.width(), keptPages.stripBottom() + 3));
    const QImage a = keptPages.control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage b = wholePages.control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(a.size(), b.size());
    // The largest difference found in a single colour channel. A red of 120 against 122 gives 2
    // and passes, 120 against 123 gives 3 and fails.
    int worst = 0;
    // QRect's bottom and right are inclusive, hence <= in both loops.
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = strip.left(); x <= strip.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("colours differ by %1").arg(worst)));
}

// Makes a picture instead of checking the look, and is skipped unless the environment asks for it.
// The only failure it can report is that the file could not be saved.
void TestPageControl::screenshot() {
    const QString path = qEnvironmentVariable("ZEM_PAGECONTROL_SHOT");
    if (path.isEmpty())
        QSKIP("ZEM_PAGECONTROL_SHOT not set");
    if (qEnvironmentVariableIsSet("ZEM_PAGECONTROL_STYLE"))
        QApplication::setStyle(qEnvironmentVariable("ZEM_PAGECONTROL_STYLE"));
    Pages pages;
    // An unset variable gives 0 and so the first tab.
    pages.control.setCurrentIndex(qEnvironmentVariableIntValue("ZEM_PAGECONTROL_CURRENT"));
    // Only the presence of the variable counts; its value is not read.
    if (qEnvironmentVariableIsSet("ZEM_PAGECONTROL_HIDE"))
        pages.control.setTabVisible(6, false);
    pages.control.setTabEnabled(4, false);
    // An active window with the focus on the bar lets the picture show the focus mark too.
    QApplication::setActiveWindow(&pages.control);
    pages.control.tabBar()->setFocus();
    QApplication::processEvents();
    QVERIFY(pages.control.grab().save(path));
}

// Qt Test's main() creates the QApplication that these widgets need and runs the slots of the
// class.
QTEST_MAIN(TestPageControl)
#include "tst_page_control.moc"
