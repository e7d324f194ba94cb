// Where the host program puts the wizard and the tape view on screens of
// every size: the wizard whole, both inside the available area, apart.

#include "DesktopLayout.h"

#include <QTest>

class TestDesktopLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wizardWinsAndBothFit_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QString>("tape");
        // The wizard is 603 by 567. A width of 1024 leaves 421 beside it; 768x1024 leaves 165
        // beside but 457 below; 800x600 leaves 197 and 33, too little either way.
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << "beside";
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << "beside";
        QTest::newRow("1024x768 under a panel") << QRect(0, 30, 1024, 738) << "beside";
        QTest::newRow("portrait 768x1024") << QRect(0, 0, 768, 1024) << "below";
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << "minimised";
        // The area does not start at 0, so a layout that forgets the screen's offset falls outside
        // it.
        QTest::newRow("second screen 800x600") << QRect(1280, 0, 800, 600) << "minimised";
        QTest::newRow("smaller than the wizard") << QRect(0, 0, 560, 500) << "minimised";
    }

    void wizardWinsAndBothFit() {
        QFETCH(QRect, area);
        QFETCH(QString, tape);
        const QSize wizard(603, 567);
        const DesktopLayout layout = LayOutBeside(area, wizard);
        QCOMPARE(layout.wizard.size(), wizard);
        // The title bar is on the screen whatever the size.
        QVERIFY(area.contains(layout.wizard.topLeft()));
        // An area of 560x500 cannot hold the wizard, so there just its top left corner is checked.
        if (area.width() >= wizard.width() && area.height() >= wizard.height())
            QVERIFY(area.contains(layout.wizard));
        // Holds for a minimised tape too, though such a tape may overlap the wizard.
        QVERIFY(area.contains(layout.tape));
        QCOMPARE(layout.tapeMinimised, tape == QLatin1String("minimised"));
        if (layout.tapeMinimised)
            return;
        QVERIFY(!layout.tape.intersects(layout.wizard));
        QVERIFY(layout.tape.width() >= TapeMinimumWidth);
        QVERIFY(layout.tape.height() >= TapeMinimumHeight);
        // QRect::right() is left + width - 1: a wizard from 0 with width 603 ends at 602 and the
        // tape starts at 603, touching it without a gap.
        if (tape == QLatin1String("beside"))
            QCOMPARE(layout.tape.left(), layout.wizard.right() + 1);
        else
            QCOMPARE(layout.tape.top(), layout.wizard.bottom() + 1);
    }
};

QTEST_MAIN(TestDesktopLayout)
#include "tst_desktop_layout.moc"
