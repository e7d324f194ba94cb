// The progress window of an export or import, as the settings window runs
// them: made only for an exchange that lasts, with its status and the bar
// as far as the exchange has come.

#include "exchange/ExchangeWindows.h"
#include "framework/ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using namespace ecr;

namespace {

QWidget* progressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("ZemProgressForm"))
            return window;
    }
    return nullptr;
}

} // namespace

class TestExchangeProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowOnlyForAnExchangeThatLasts_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("lasts");
        QTest::newRow("export that lasts") << QStringLiteral("Экспорт настроек") << true;
        QTest::newRow("import that lasts") << QStringLiteral("Импорт настроек") << true;
        QTest::newRow("export that ends at once") << QStringLiteral("Экспорт настроек") << false;
    }

    void windowOnlyForAnExchangeThatLasts() {
        QFETCH(QString, status);
        QFETCH(bool, lasts);
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QApplication::setActiveWindow(&main);
        {
            ExchangeProgressWindow progress;
            progress.begin(status, 40);
            for (int i = 0; i < 9; ++i)
                progress.step();
            QVERIFY(!progressWindow()); // none is made before it is due
            if (lasts)
                QTest::qSleep(ProgressWindow::ShowDelayMs);
            progress.step();
            QWidget* window = progressWindow();
            QCOMPARE(window != nullptr, lasts);
            QCOMPARE(main.isEnabled(), !lasts);
            if (lasts) {
                QVERIFY(window->isVisible());
                QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), status);
                auto* gauge = window->findChild<QProgressBar*>(QStringLiteral("Gauge"));
                QCOMPARE(gauge->value(), 10);
                QCOMPARE(gauge->maximum(), 40);
            }
        }
        QVERIFY(!progressWindow());
        QVERIFY(main.isEnabled());
    }
};

QTEST_MAIN(TestExchangeProgress)
#include "tst_exchange_progress.moc"
