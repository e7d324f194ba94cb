// The check box with its caption left of the box.

#include "platform/LeftCaptionCheckBox.h"

#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

using namespace ecr;

namespace {

// The box's place as the style lays the check box out.
QRect indicatorOf(const LeftCaptionCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    option.direction = Qt::RightToLeft;
    return box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
}

} // namespace

class TestLeftCaptionCheckBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The widget stays left to right for the layouts; only its box is at the right.
    void boxStandsAtTheRightEdge() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new LeftCaptionCheckBox(QStringLiteral("Печать КЛ и копии отчета с гашен."));
        layout->addWidget(box, 0, Qt::AlignLeft);
        window.resize(500, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(box->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(box->x(), layout->contentsMargins().left());
        QVERIFY(indicatorOf(*box).right() >= box->width() - 4);
    }

    void clickingTheCaptionOrTheBoxToggles() {
        LeftCaptionCheckBox box(QStringLiteral("Использовать ретрактор"));
        box.resize(300, box.sizeHint().height());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy toggled(&box, &QCheckBox::toggled);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, box.height() / 2));
        QVERIFY(box.isChecked());
        QTest::mouseClick(&box, Qt::LeftButton, {}, indicatorOf(box).center());
        QVERIFY(!box.isChecked());
        QTest::keyClick(&box, Qt::Key_Space);
        QVERIFY(box.isChecked());
        QCOMPARE(toggled.count(), 3);
    }

    // A narrow box wraps its caption into more lines, a wide one keeps one.
    void longCaptionWrapsWhenNarrow() {
        LeftCaptionCheckBox box(QStringLiteral(
            "Печать необнуляемых сумм по способам расчета продаж и возвратов продаж"));
        QVERIFY(box.hasHeightForWidth());
        const int wide = box.heightForWidth(box.sizeHint().width());
        const int narrow = box.heightForWidth(box.sizeHint().width() / 3);
        QVERIFY(narrow > wide);
        QVERIFY(box.minimumSizeHint().width() < box.sizeHint().width() / 3);
    }

    // Measured again, as a new box would be, after its text or font changes.
    void newTextOrFontIsMeasuredAgain() {
        LeftCaptionCheckBox box(QStringLiteral("Печать необнуляемых сумм"));
        const int width = box.sizeHint().width();
        box.heightForWidth(width / 2);
        box.minimumSizeHint();
        const auto sameAsNew = [&] {
            LeftCaptionCheckBox fresh(box.text());
            fresh.setFont(box.font());
            return box.heightForWidth(width / 2) == fresh.heightForWidth(width / 2) &&
                   box.minimumSizeHint() == fresh.minimumSizeHint();
        };
        box.setText(QStringLiteral("Автоматическое снятие отчета по секциям перед отчетом"));
        QVERIFY(sameAsNew());
        QFont larger = box.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        box.setFont(larger);
        QVERIFY(sameAsNew());
    }
};

QTEST_MAIN(TestLeftCaptionCheckBox)
#include "tst_left_caption_checkbox.moc"
