// The progress window and the modal behaviour it gives.

#include "framework/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace ecr;

namespace {

// Returns null when the window is not exposed in time, so callers wrap the call in QVERIFY. The
// modality is set before show because Qt ignores a change of it while a window is visible.
QWidget* shownWindow(QWidget& window, Qt::WindowModality modality = Qt::NonModal) {
    window.setWindowModality(modality);
    window.resize(300, 200);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    // A progress window made without an owner attaches itself to the active window, so the window
    // shown last by this helper is the one it takes.
    QApplication::setActiveWindow(&window);
    return &window;
}

// Maps the child's corner through all its parents, so it also works for a control nested in
// layouts or frames. A child that touches the window's edge still counts as inside.
bool inside(const QWidget* child, const QWidget* window) {
    return QRect(QPoint(0, 0), window->size())
        .contains(QRect(child->mapTo(window, QPoint(0, 0)), child->size()));
}

// Counts the paint events of the widget it is installed on. Returning false lets each event go on
// to the widget, so counting does not change what is painted.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// The tests make a ProgressWindow either with CreateAndShow, which is visible at once, or with
// createForPass, which waits until the pass has lasted a while, then move it with Step and
// setPosition. Its controls are reached by object name, so Gauge, lblStatus and btnButton must
// keep their names. The smart pointer holding the window ends its life, and that end is what
// enables the other windows again. A main window is therefore declared before the progress that
// disables it.
class TestProgressForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyRangeShowsEmptyBar() {
        // QProgressBar turns into a busy indicator when its minimum and maximum are both 0. An
        // empty range must therefore give the gauge some other range and hold its value at 0,
        // whatever Step and setPosition ask for.
        auto progress = ProgressWindow::CreateAndShow(0, 0);
        auto* gauge = progress->findChild<QProgressBar*>(QStringLiteral("Gauge"));
        progress->Step();
        progress->setPosition(5);
        QCOMPARE(gauge->value(), 0);
        QVERIFY(gauge->maximum() > gauge->minimum()); // no busy animation
        QVERIFY(!progress->findChild<QPushButton*>(QStringLiteral("btnButton"))->isVisible());
    }

    void gaugeMovesOnlyByWholePixels() {
        // At a window width of 382, the least the size test below accepts, 100000 steps come to
        // more than 260 per pixel, so a single step has nothing to show.
        auto progress = ProgressWindow::CreateAndShow(0, 100000);
        auto* gauge = progress->findChild<QProgressBar*>(QStringLiteral("Gauge"));
        progress->Step(1); // far less than one pixel of the bar
        QCOMPARE(gauge->value(), 0);
        progress->setPosition(50000);
        QCOMPARE(gauge->value(), 50000);
        // Step tells whether the end is still ahead: 50001 of 100000 gives true. Below, Step(0)
        // moves nothing and gives false, as the position is already past the end.
        QVERIFY(progress->Step(1));
        progress->setPosition(200000); // beyond the end shows full
        QCOMPARE(gauge->value(), 100000);
        QVERIFY(!progress->Step(0));
    }

    // The bar is set (and so painted) no more often than PaintInterval; the
    // end is always shown.
    void gaugeMovesNoMoreOftenThanItIsPainted() {
        auto progress = ProgressWindow::CreateAndShow(0, 1000);
        auto* gauge = progress->findChild<QProgressBar*>(QStringLiteral("Gauge"));
        // Started before the first move, so it measures at least the time between the two. If 30
        // ms or more have passed, the second move may rightly have been shown and the check on 100
        // would mean nothing.
        QElapsedTimer between;
        between.start();
        progress->setPosition(100);
        progress->setPosition(200);
        if (between.elapsed() >= 30)
            QSKIP("the machine is too busy to tell the painting interval");
        // The first move is shown at once and the second, coming right after it, is held back. The
        // move to 1000 comes just as soon but is the end of the range, so it is not held back.
        QCOMPARE(gauge->value(), 100);
        progress->setPosition(1000);
        QCOMPARE(gauge->value(), 1000);
    }

    // A pass's window comes up only when the pass lasts, then with its
    // status and the bar as far as the pass has come.
    void passWindowShowsOnlyWhenThePassLasts() {
        QWidget main;
        QVERIFY(shownWindow(main));
        // Made but not shown: until the delay is over the main window stays enabled and a short
        // pass disturbs nothing.
        auto progress = ProgressWindow::createForPass(0, 10);
        progress->setStatus(QStringLiteral("Чтение настроек"));
        progress->Step();
        QVERIFY(!progress->isVisible());
        QVERIFY(main.isEnabled());
        // qSleep blocks without handling events, so no timer can bring the window up meanwhile. It
        // has to be the next Step that finds the delay over and shows it.
        QTest::qSleep(ProgressWindow::ShowDelayMs);
        progress->Step();
        QVERIFY(progress->isVisible());
        QVERIFY(!main.isEnabled());
        // The step made while the window was hidden counts too: one before the delay and one after
        // it make 2.
        QCOMPARE(progress->findChild<QProgressBar*>(QStringLiteral("Gauge"))->value(), 2);
        QCOMPARE(progress->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
                 QStringLiteral("Чтение настроек"));
        QCOMPARE(progress->windowHandle()->transientParent(), main.windowHandle());
        // Destroys the window early, so that the release of the main window can be checked within
        // the test.
        progress.reset();
        QVERIFY(main.isEnabled());
    }

    // The gauge paints its groove from an image it keeps; it must look
    // exactly as the style paints a progress bar, for every position and
    // after the palette changes.
    void gaugeLooksAsAProgressBar_data() {
        // The rows run in this order on purpose. The last two show the same position under
        // different palettes, so a groove image kept from the row before would show up as a
        // difference.
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("otherPalette");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("partly") << 3 << false;
        QTest::newRow("full") << 10 << false;
        QTest::newRow("partly, another palette") << 7 << true;
        QTest::newRow("partly, the first palette again") << 7 << false;
    }

    void gaugeLooksAsAProgressBar() {
        QFETCH(int, position);
        QFETCH(bool, otherPalette);
        auto progress = ProgressWindow::CreateAndShow(0, 10);
        if (otherPalette) {
            QPalette palette = progress->palette();
            palette.setColor(QPalette::Window, Qt::darkCyan);
            palette.setColor(QPalette::Base, Qt::yellow);
            palette.setColor(QPalette::Highlight, Qt::darkRed);
            progress->setPalette(palette);
        }
        progress->setPosition(position);
        auto* gauge = progress->findChild<QProgressBar*>(QStringLiteral("Gauge"));
        // A child of the progress window, so it inherits the same palette and font as the gauge.
        // It is declared after the window and so destroyed first, which takes it off the parent's
        // list of children before the parent deletes those.
        QProgressBar plain(progress.get());
        plain.setGeometry(QRect(QPoint(0, 0), gauge->size()));
        plain.setRange(gauge->minimum(), gauge->maximum());
        // Range and value are copied from the gauge and not computed from the position, so that
        // only the painting is compared.
        plain.setValue(gauge->value());
        plain.setFormat(gauge->format());
        plain.setAlignment(gauge->alignment());
        plain.show();
        // grab renders the widget into a pixmap of its own, so the plain bar lying over other
        // controls does not disturb either picture.
        const QImage painted = gauge->grab().toImage();
        QCOMPARE(painted, gauge->grab().toImage()); // the kept groove serves again
        QCOMPARE(painted, plain.grab().toImage());
    }

    // Coming up, the window paints the bar once, as far as the pass has
    // come: a painting costs as much as hundreds of fast driver calls.
    void passWindowPaintsItsBarOnceAsItComesUp() {
        auto progress = ProgressWindow::createForPass(0, 10);
        auto* gauge = progress->findChild<QProgressBar*>(QStringLiteral("Gauge"));
        PaintCounter paints;
        gauge->installEventFilter(&paints);
        // Four steps while hidden and one after the delay make 5. Showing the window first and
        // moving the bar afterwards would paint it twice, at 4 and at 5.
        progress->Step(4);
        QTest::qSleep(ProgressWindow::ShowDelayMs);
        progress->Step();
        QVERIFY(progress->isVisible());
        QCOMPARE(gauge->value(), 5);
        QCOMPARE(paints.count, 1);
    }

    void escapeAndButtonAnswerCancelledOnce_data() {
        QTest::addColumn<bool>("useEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("button") << false;
    }

    // cancelled() hands a request over once: the first call after Esc or the button returns true
    // and clears it, the next returns false. Cancelling does not hide the window, which stays up
    // until its owner destroys it.
    void escapeAndButtonAnswerCancelledOnce() {
        QFETCH(bool, useEscape);
        auto progress = ProgressWindow::CreateAndShow(0, 10, QStringLiteral("Прервать"));
        auto* button = progress->findChild<QPushButton*>(QStringLiteral("btnButton"));
        QCOMPARE(button->text(), QStringLiteral("Прервать"));
        QVERIFY(!progress->cancelled());
        if (useEscape)
            QTest::keyClick(progress.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(progress->cancelled());
        QVERIFY(!progress->cancelled());
        QVERIFY(progress->isVisible());
    }

    void closeRequestIsIgnored() {
        auto progress = ProgressWindow::CreateAndShow(0, 10);
        // QWidget::close returns false when the window has refused the close event.
        QVERIFY(!progress->close());
        QVERIFY(progress->isVisible());
    }

    // A window manager keeps a transient above its window, also above a
    // modal one; without one the progress would open below the wizard.
    void isTransientOfTheWindowItWorksFor_data() {
        QTest::addColumn<bool>("ownerGiven");
        QTest::newRow("owner given") << true;
        QTest::newRow("the active window") << false;
    }

    void isTransientOfTheWindowItWorksFor() {
        QFETCH(bool, ownerGiven);
        QWidget main;
        QWidget other;
        // The order matters: main is shown last and so is the active window, which is what the row
        // without an owner must pick.
        QVERIFY(shownWindow(other));
        QVERIFY(shownWindow(main));
        auto progress = ProgressWindow::CreateAndShow(ownerGiven ? &main : nullptr, 0, 3);
        QVERIFY(progress->windowHandle());
        QCOMPARE(progress->windowHandle()->transientParent(), main.windowHandle());
        QCOMPARE(progress->OwnerWindow(), &main);
        // Every other window is disabled, not just the one the progress belongs to.
        QVERIFY(!main.isEnabled() && !other.isEnabled());
        QVERIFY(progress->isEnabled());
        // The tie to the owner exists between the native windows only. Without a parent widget the
        // progress is not deleted along with its owner, and its smart pointer stays the only one
        // to delete it.
        QVERIFY(progress->isWindow() && !progress->parentWidget());
    }

    // The test print runs its progress over the modal wizard window; the
    // button must take the user's click there.
    void buttonAnswersOverAModalWindow() {
        QWidget main;
        // An application-modal window blocks the windows that are neither modal above it nor
        // transient for it, so a progress window lacking both would never receive the click.
        QVERIFY(shownWindow(main, Qt::ApplicationModal));
        auto progress = ProgressWindow::CreateAndShow(&main, 0, 10, QStringLiteral("Прервать"));
        auto* button = progress->findChild<QPushButton*>(QStringLiteral("btnButton"));
        // Through the window, as the window system delivers it, so that
        // modality applies.
        QTest::mouseClick(progress->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(progress.get(), button->rect().center()));
        QVERIFY(progress->cancelled());
    }

    void fixedDialogSizeShowsEveryControl_data() {
        QTest::addColumn<bool>("withButton");
        QTest::newRow("no button") << false;
        QTest::newRow("button") << true;
    }

    void fixedDialogSizeShowsEveryControl() {
        QFETCH(bool, withButton);
        auto progress = ProgressWindow::CreateAndShow(
            0, 10, withButton ? std::optional<QString>(QStringLiteral("Прервать")) : std::nullopt);
        progress->setStatus(QStringLiteral("Чтение настроек"));
        // Equal minimum and maximum sizes are what makes the size fixed. The 382 by 96 below is a
        // lower bound, so the window may be larger where the font needs it.
        QCOMPARE(progress->minimumSize(), progress->maximumSize());
        QVERIFY(progress->width() >= 382 && progress->height() >= 96);
        auto* status = progress->findChild<QLabel*>(QStringLiteral("lblStatus"));
        auto* gauge = progress->findChild<QProgressBar*>(QStringLiteral("Gauge"));
        auto* button = progress->findChild<QPushButton*>(QStringLiteral("btnButton"));
        QVERIFY(status->isVisible() && inside(status, progress.get()));
        QVERIFY(status->height() >= status->sizeHint().height());
        QVERIFY(status->width() >= status->sizeHint().width());
        QVERIFY(inside(gauge, progress.get()));
        QVERIFY(status->geometry().bottom() < gauge->geometry().top());
        // The button exists in both rows and is only hidden when no caption is given, so findChild
        // finds it either way.
        QCOMPARE(button->isVisible(), withButton);
        if (withButton) {
            QVERIFY(inside(button, progress.get()));
            QVERIFY(gauge->geometry().bottom() < button->geometry().top());
        }
    }

    void centredOnTheScreen() {
        QWidget main;
        QVERIFY(shownWindow(main));
        // Puts the 300 by 200 window into the corner, so that centring on the owner would give a
        // clearly different point from centring on the screen.
        main.move(0, 0);
        auto progress = ProgressWindow::CreateAndShow(&main, 0, 3);
        const QRect screen = main.screen()->geometry();
        const QPoint centre = progress->frameGeometry().center();
        // QRect::center works in whole pixels, so rounding may put the two centres one pixel
        // apart.
        QVERIFY2(qAbs(centre.x() - screen.center().x()) <= 1 &&
                     qAbs(centre.y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    void otherWindowsAreDisabledWhileShown() {
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QApplication::setActiveWindow(&main);
        {
            auto progress = ProgressWindow::CreateAndShow(0, 3);
            QVERIFY(!main.isEnabled());
            QVERIFY(progress->isEnabled());
        }
        QVERIFY(main.isEnabled());
        // Enabling takes effect as the progress is destroyed, but activation may need window
        // system events, so this check runs the event loop until it holds.
        QTRY_COMPARE(QApplication::activeWindow(), &main);
    }

    // A window that had not yet become active when the progress came up
    // (the wizard's first read starts as it appears) is active after it.
    void ownerIsActiveAfterwardsThoughItWasNotBefore() {
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Leaves no window active, so the progress cannot learn from the active window what to
        // activate afterwards and must use the owner it is given.
        QApplication::setActiveWindow(nullptr);
        {
            auto progress = ProgressWindow::CreateAndShow(&main, 0, 3);
            QVERIFY(!main.isEnabled());
        }
        QTRY_COMPARE(QApplication::activeWindow(), &main);
    }
};

QTEST_MAIN(TestProgressForm)
#include "tst_progress_form.moc"
