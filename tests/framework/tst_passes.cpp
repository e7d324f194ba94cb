// The read and write passes of the page framework on the test-only window:
// one tab with the test page, one without pages.

#include "EcrEmulator.h"
#include "platform/ErrorDisplay.h"
#include "support/DriverLog.h"
#include "support/TestPage.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ecr;

namespace {

// The emulator is declared before the window because members are built in that order and the
// window's driver is made from the emulator's dispatch.
struct Fixture {
    RussianLocale locale;
    ecremu::Emulator emulator;
    std::unique_ptr<TestWizardWindow> window;
    QStringList errors;

    Fixture()
        : window(std::make_unique<TestWizardWindow>(EcrDriver(emulator.dispatch()))) {
        setErrorDisplayHook([this](const QString& message) { errors << message; });
    }
    // The window goes first, while the hook and the error list still work. The hook is then
    // cleared because it holds a pointer to this fixture.
    ~Fixture() {
        window.reset();
        setErrorDisplayHook({});
    }
    TestPage* page() const { return window->page; }
    // The tests expect the shown page to have been read on return, so pending events are run here.
    void show() {
        window->show();
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    void select(QWidget* sheet) {
        window->tabs->setCurrentWidget(sheet);
        QCoreApplication::processEvents();
    }
    // The log also holds property puts; only method calls are counted.
    int methodCalls() const {
        int n = 0;
        for (const ecremu::CallRecord& record : emulator.log())
            n += record.kind == ecremu::CallRecord::Method;
        return n;
    }
};

} // namespace

class TestPasses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabIsReadOnceWhenShown() {
        Fixture f;
        QVERIFY(f.page()->needRead && !f.page()->isEnabled());
        f.show();
        QVERIFY(!f.page()->needRead && f.page()->isEnabled() && !f.page()->modified);
        QVERIFY(f.methodCalls() > 0);
        // Clearing the log after the first read limits the next count to the tab changes.
        f.emulator.clearLog();
        f.select(f.window->sheet2);
        f.select(f.window->sheet1);
        QCOMPARE(f.methodCalls(), 0);
        QVERIFY(f.window->sheet1->isVisible() && f.window->isEnabled());
    }

    void passNeverStartsInsideAnother() {
        Fixture f;
        // A timer that fires while the progress window comes up.
        QTimer::singleShot(0, f.window.get(), [&] { f.window->readPages(); });
        // The timer is already due, so it fires as soon as events run during the pass that showing
        // starts.
        f.show();
        // A pass selects purpose 11 once, so a nested or repeated pass would make the count 2.
        int reads = 0;
        for (const ecremu::CallRecord& record : f.emulator.log())
            reads += record.kind == ecremu::CallRecord::Put &&
                     record.member == QLatin1String("ValuePurpose") && record.value.toInt() == 11;
        QCOMPARE(reads, 1);
    }

    void readErrorLeavesTabUnreadAndRetries() {
        Fixture f;
        f.emulator.injectPurposeResult("GetValue", 0, -1);
        f.show();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.page()->needRead && !f.page()->isEnabled());
        QVERIFY(f.window->isEnabled() && f.window->sheet1->isVisible());

        f.emulator.clearInjections();
        f.select(f.window->sheet2);
        f.select(f.window->sheet1);
        // Still one error in all: the second attempt succeeded without a message.
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(!f.page()->needRead && f.page()->isEnabled());
    }

    void invalidatedPagesAreDisabledUntilReadAgain() {
        Fixture f;
        f.show();
        // The page is hidden when it is invalidated, so the read can only come from selecting its
        // tab again.
        f.select(f.window->sheet2);
        f.window->invalidatePages(false);
        QVERIFY(f.page()->needRead && !f.page()->isEnabled());
        f.select(f.window->sheet1);
        QVERIFY(!f.page()->needRead && f.page()->isEnabled());
    }

    void writeErrorKeepsThePageModified() {
        Fixture f;
        f.show();
        // The click marks the page as modified, which gives Apply something to write. After the
        // failure the mark stays, so the edit still counts as unsaved.
        f.page()->chkPlain->click();
        f.emulator.injectPurposeResult("SetValue", 215, -1);
        f.emulator.clearLog();
        f.window->btnApply->click();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.page()->modified && f.window->isEnabled());
        QCOMPARE(driverCalls(f.emulator, {"call ResetMode"}), QStringList());
    }
};

QTEST_MAIN(TestPasses)
#include "tst_passes.moc"
