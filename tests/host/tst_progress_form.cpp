// The progress window and the modal behaviour it gives.

#include "host/framework/ZemProgressForm.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

class TestProgressForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyRangeShowsEmptyBar() {
        auto progress = TZemProgressForm::CreateAndShow(0, 0);
        auto* gauge = progress->findChild<QProgressBar*>(QStringLiteral("Gauge"));
        progress->Step();
        progress->SetPosition(5);
        QCOMPARE(gauge->value(), 0);
        QVERIFY(gauge->maximum() > gauge->minimum()); // no busy animation
        QVERIFY(!progress->findChild<QPushButton*>(QStringLiteral("btnButton"))->isVisible());
    }

    void gaugeMovesOnlyByWholePixels() {
        auto progress = TZemProgressForm::CreateAndShow(0, 100000);
        auto* gauge = progress->findChild<QProgressBar*>(QStringLiteral("Gauge"));
        progress->Step(1); // far less than one pixel of the bar
        QCOMPARE(gauge->value(), 0);
        progress->SetPosition(50000);
        QCOMPARE(gauge->value(), 50000);
        QVERIFY(progress->Step(1));
        progress->SetPosition(200000); // beyond the end shows full
        QCOMPARE(gauge->value(), 100000);
        QVERIFY(!progress->Step(0));
    }

    void escapeAndButtonAnswerCancelledOnce_data() {
        QTest::addColumn<bool>("useEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("button") << false;
    }

    void escapeAndButtonAnswerCancelledOnce() {
        QFETCH(bool, useEscape);
        auto progress = TZemProgressForm::CreateAndShow(0, 10, QStringLiteral("Прервать"));
        auto* button = progress->findChild<QPushButton*>(QStringLiteral("btnButton"));
        QCOMPARE(button->text(), QStringLiteral("Прервать"));
        QVERIFY(!progress->Cancelled());
        if (useEscape)
            QTest::keyClick(progress.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(progress->Cancelled());
        QVERIFY(!progress->Cancelled());
        QVERIFY(progress->isVisible());
    }

    void closeRequestIsIgnored() {
        auto progress = TZemProgressForm::CreateAndShow(0, 10);
        QVERIFY(!progress->close());
        QVERIFY(progress->isVisible());
    }

    void otherWindowsAreDisabledWhileShown() {
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QApplication::setActiveWindow(&main);
        {
            auto progress = TZemProgressForm::CreateAndShow(0, 3);
            QVERIFY(!main.isEnabled());
            QVERIFY(progress->isEnabled());
        }
        QVERIFY(main.isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), &main);
    }
};

QTEST_MAIN(TestProgressForm)
#include "tst_progress_form.moc"
