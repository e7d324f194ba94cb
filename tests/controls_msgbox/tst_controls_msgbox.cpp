// The own message box, driven through its real window, and the dialog font
// routines it is laid out with.

#include "controls/WizardMessageBox.h"
#include "platform/DialogFont.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace ecr;

namespace {

using BoxAction = std::function<void(WizardMessageBox*)>;

// Shows the real box and acts on it once it runs its modal loop.
int runBox(int flags, const BoxAction& act, const QString& text = QStringLiteral("Текст")) {
    // The zero timer cannot fire until showMessageBox() below is running its event loop, so by
    // then the box is the active modal widget. If the action leaves the box open, it is closed
    // with -1, an answer the tests do not expect, so the test fails instead of hanging.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<WizardMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        act(box);
        if (box->isVisible())
            box->done(-1);
    });
    return showMessageBox(text, flags, 0);
}

// Buttons() lists the buttons from left to right, an order that buttonRowLayout() checks by
// position.
QStringList captions(const WizardMessageBox* box) {
    QStringList result;
    for (const QPushButton* button : box->Buttons())
        result << button->text();
    return result;
}

// Looks the label up by object name, so renaming imgIcon in the box breaks this helper and
// buttonRowLayout().
QImage iconImage(const WizardMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("imgIcon"))->pixmap().toImage();
}

} // namespace

// Boxes are tested in two ways. Answers, focus and closing go through the show functions and their
// modal loop; icons, layout and the time-out setting are read from a box built directly and not
// shown.
class TestControlsMsgBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void answers_data();
    void answers();
    void icons_data();
    void icons();
    void buttonRowLayout_data();
    void buttonRowLayout();
    void wideTextWraps();
    void timeOut_data();
    void timeOut();
    void realTimeOutCloses();
    void hookReplacesTheBox();

    void fitFormToFont_data();
    void fitFormToFont();
    void fitFormToScreen();
    void applyFontKeepsSizes();
};

// Runs once before the other tests. The boxes are given no title of their own, and answers()
// expects this display name in the title bar.
void TestControlsMsgBox::initTestCase() {
    QApplication::setApplicationDisplayName(QStringLiteral("Параметры оборудования"));
}

// The flags are read by hex digit: the lowest picks the button set, the next the icon, the third
// the button that gets the focus, counted from 0. So 0x102 is set 2 with the focus on its second
// button. In these rows closing the window or pressing Escape gives the answer of the last button,
// and Enter that of the focused one.
void TestControlsMsgBox::answers_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("closeBox");
    QTest::addColumn<int>("escape");
    QTest::addColumn<int>("enter");

    const QString ok = QStringLiteral("ОК");
    const QString cancel = QStringLiteral("Отмена");
    const QString yes = QStringLiteral("Да");
    const QString no = QStringLiteral("Нет");
    const QString retry = QStringLiteral("Повторить");
    QTest::newRow("stop icon, OK")
        << 16 << QStringList{ok} << 0 << int(mrOk) << int(mrOk) << int(mrOk);
    QTest::newRow("OK, Cancel") << 1 << QStringList{ok, cancel} << 0 << int(mrCancel)
                                << int(mrCancel) << int(mrOk);
    QTest::newRow("Yes, No") << 4 << QStringList{yes, no} << 0 << int(mrNo) << int(mrNo)
                             << int(mrYes);
    QTest::newRow("Yes, No, Cancel")
        << 3 << QStringList{yes, no, cancel} << 0 << int(mrCancel) << int(mrCancel) << int(mrYes);
    QTest::newRow("Retry, Cancel")
        << 5 << QStringList{retry, cancel} << 0 << int(mrCancel) << int(mrCancel) << int(mrRetry);
    QTest::newRow("Abort, Retry, Ignore; focus on Retry")
        << 0x102 << QStringList{QStringLiteral("Прервать"), retry, QStringLiteral("Игнорировать")}
        << 1 << int(mrIgnore) << int(mrIgnore) << int(mrRetry);
    QTest::newRow("unknown set: OK")
        << 7 << QStringList{ok} << 0 << int(mrOk) << int(mrOk) << int(mrOk);
    // Position 5 does not exist in a set of two, so the focus falls back to the first button.
    QTest::newRow("focus position beyond the set")
        << 0x504 << QStringList{yes, no} << 0 << int(mrNo) << int(mrNo) << int(mrYes);
}

void TestControlsMsgBox::answers() {
    QFETCH(int, flags);
    QFETCH(QStringList, buttons);
    QFETCH(int, focused);
    QFETCH(int, closeBox);
    QFETCH(int, escape);
    QFETCH(int, enter);

    // The values are copied out while the box is up and compared afterwards: a failing QCOMPARE
    // inside the lambda would return only from the lambda and let the test run on.
    QStringList shownCaptions;
    QString focusName;
    QString title;
    const int closed = runBox(flags, [&](WizardMessageBox* box) {
        shownCaptions = captions(box);
        focusName = box->focusWidget() ? box->focusWidget()->objectName() : QString();
        title = box->windowTitle();
        box->close();
    });
    QCOMPARE(shownCaptions, buttons);
    // Object names count from 1 and the focused column from 0, so focus on Retry, column value 1,
    // means btn2.
    QCOMPARE(focusName, QStringLiteral("btn%1").arg(focused + 1));
    QCOMPARE(title, QStringLiteral("Параметры оборудования"));
    QCOMPARE(closed, closeBox);
    // Any answer ends the box, so Escape and Enter each get a fresh one.
    QCOMPARE(
        runBox(flags,
               [](WizardMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Escape); }),
        escape);
    QCOMPARE(
        runBox(flags,
               [](WizardMessageBox* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Return); }),
        enter);
}

void TestControlsMsgBox::icons_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("icon");

    QTest::newRow("stop") << 16 << int(QStyle::SP_MessageBoxCritical);
    QTest::newRow("question") << 32 << int(QStyle::SP_MessageBoxQuestion);
    QTest::newRow("exclamation") << 48 << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("information") << 64 << int(QStyle::SP_MessageBoxInformation);
    QTest::newRow("none") << 0 << -1;
    // A code outside the four known ones shows no icon, just like 0.
    QTest::newRow("unknown code") << 0x50 << -1;
}

void TestControlsMsgBox::icons() {
    QFETCH(int, flags);
    QFETCH(int, icon);

    WizardMessageBox box(QStringLiteral("Текст"), flags);
    const QImage shown = iconImage(box);
    // The comparison is pixel by pixel, so the expected picture takes its size and format from the
    // shown one and repeats the same steps. It must be filled first, since a new QImage holds
    // undefined pixels; for the rows with -1 this plain background is already the whole
    // expectation.
    QImage expected(shown.size(), shown.format());
    expected.fill(box.palette().color(QPalette::Button));
    if (icon >= 0) {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // QIcon may return a pixmap smaller than requested, so it is drawn into the full
        // rectangle, where smooth scaling affects the result. A change in how the box draws its
        // icon has to be repeated here.
        painter.drawPixmap(QRect(QPoint(0, 0), shown.size()),
                           box.style()
                               ->standardIcon(QStyle::StandardPixmap(icon), nullptr, &box)
                               .pixmap(shown.size()));
    }
    QCOMPARE(shown, expected);
}

void TestControlsMsgBox::buttonRowLayout_data() {
    QTest::addColumn<int>("flags");
    QTest::newRow("one button") << 0;
    QTest::newRow("two buttons") << 4;
    QTest::newRow("three buttons") << 3;
    QTest::newRow("abort, retry, ignore") << 2;
}

// The row is centred, a gap of one eighth of a button between buttons, and
// sits one quarter of a button height above the bottom.
void TestControlsMsgBox::buttonRowLayout() {
    QFETCH(int, flags);
    WizardMessageBox box(QStringLiteral("Текст"), flags);
    const QList<QPushButton*> buttons = box.Buttons();
    const QLabel* text = box.findChild<QLabel*>(QStringLiteral("lblText"));
    const QLabel* icon = box.findChild<QLabel*>(QStringLiteral("imgIcon"));
    const int n = int(buttons.size());
    const int b = buttons.front()->width();
    const int h = buttons.front()->height();
    // The designed 80 x 25, wider only where a caption needs it.
    int widest = 80;
    for (const QPushButton* button : buttons)
        widest = std::max(widest, button->sizeHint().width());
    // All buttons in a row share one width: a single long caption widens its neighbours too, while
    // the height stays 25.
    for (const QPushButton* button : buttons)
        QCOMPARE(button->size(), QSize(widest, 25));
    // n buttons and n - 1 gaps of b / 8 add up to b * (9n - 1) / 8. Three buttons of 80 give 80 *
    // 26 / 8 = 260, that is 240 for the buttons and 20 for two gaps.
    const int row = b * (9 * n - 1) / 8;
    const int l = icon->x();
    // The icon's left edge serves as the margin on both sides. Whichever is wider, the icon with
    // its text or the button row, sets the width.
    QCOMPARE(box.width(), std::max(text->x() + text->width() - l, row) + 2 * l);
    // One and a half button heights go below the taller of text and icon. For h = 25 that is 37:
    // the button starts 31 above the bottom, leaving 6 over it and 6 under it.
    QCOMPARE(box.height(),
             std::max(text->y() + text->height(), icon->y() + icon->height()) + h * 6 / 4);
    int x = (box.width() - row) / 2;
    for (const QPushButton* button : buttons) {
        QCOMPARE(button->pos(), QPoint(x, box.height() - h * 5 / 4));
        // The multiplication has to come first in integer arithmetic: 80 * 9 / 8 is 90, one button
        // and one gap, while 9 / 8 alone would be 1 and lose the gap.
        x += b * 9 / 8;
    }
}

// Some 960 characters are far too wide for one line, so the box stops 20 pixels short of the
// screen width and wraps. The label must end 10 pixels before the right edge and be more than two
// lines high, which shows that the height followed the wrapping.
void TestControlsMsgBox::wideTextWraps() {
    const QString text = QStringLiteral("Очень длинное сообщение ").repeated(40);
    WizardMessageBox box(text, 16);
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("lblText"));
    QCOMPARE(box.width(), screenWidth - 20);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->x() + label->width(), box.width() - 10);
    QVERIFY(label->height() > label->fontMetrics().height() * 2);
    // The text is kept whole in stText as well, without line breaks added for the wrapping.
    QCOMPARE(box.findChild<QLabel*>(QStringLiteral("stText"))->text(), text);
}

void TestControlsMsgBox::timeOut_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("timeoutResult");
    QTest::addColumn<int>("expected");

    QTest::newRow("result 0 clicks the first button") << 1 << 0 << int(mrOk);
    // The set here is OK and Cancel, so No has no button of its own: a result other than 0 is
    // returned as given, without a click.
    QTest::newRow("result 7 closes with No") << 1 << 7 << int(mrNo);
    QTest::newRow("result 0 on Yes/No clicks Yes") << 4 << 0 << int(mrYes);
}

void TestControlsMsgBox::timeOut() {
    QFETCH(int, flags);
    QFETCH(int, timeoutResult);
    QFETCH(int, expected);

    WizardMessageBox box(QStringLiteral("Текст"), flags);
    box.setTimeOut(3000, timeoutResult);
    const QTimer* timer = box.findChild<QTimer*>(QStringLiteral("tmrClose"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 3000);
    // Called directly so that the test need not wait out the three seconds; the timer's state was
    // checked above.
    box.closeByTimer();
    QCOMPARE(box.result(), expected);
}

// The time-out timer is wired to the window: a box left alone closes itself.
void TestControlsMsgBox::realTimeOutCloses() {
    // These calls block until the box closes, and only the timer can close it. Result 0 answers
    // with the first button, OK.
    QCOMPARE(showMessageBoxEx(QStringLiteral("Текст"), 1, 10, 0), int(mrOk));
    QCOMPARE(showMessageBoxEx(QStringLiteral("Текст"), 4, 10, mrNo), int(mrNo));
}

void TestControlsMsgBox::hookReplacesTheBox() {
    QString seen;
    // While a hook is set, its return value is the answer and no window opens. A real box here
    // would block, as nothing is queued to close it.
    setMessageBoxHook([&seen](const QString& text, int, int, int) {
        seen = text;
        return int(mrRetry);
    });
    QCOMPARE(showMessageBox(QStringLiteral("Привет"), 5, 0), int(mrRetry));
    QCOMPARE(seen, QStringLiteral("Привет"));
    // An empty function brings the real box back. The hook holds a reference to the local seen, so
    // it must not stay installed once this test has ended.
    setMessageBoxHook({});
    // Clicking the second button gives Cancel, an answer the hook never returned, so it can only
    // come from the real box.
    QCOMPARE(runBox(5, [](WizardMessageBox* box) { box->Buttons().at(1)->click(); }),
             int(mrCancel));
}

void TestControlsMsgBox::fitFormToFont_data() {
    QTest::addColumn<bool>("designedInPixels");
    QTest::addColumn<bool>("fontInPixels");

    QTest::newRow("points to points") << false << false;
    QTest::newRow("pixels to points") << true << false;
    QTest::newRow("points to pixels") << false << true;
    QTest::newRow("pixels to pixels") << true << true;
}

// 16 pixels designed, 24 pixels given, in whichever unit each font is set.
void TestControlsMsgBox::fitFormToFont() {
    QFETCH(bool, designedInPixels);
    QFETCH(bool, fontInPixels);

    QWidget form;
    // A QFont holds its size either in pixels or in points, and the other getter then returns -1.
    // The conversion uses the form's own resolution: at 96 dpi, 16 pixels are 12 points and 24
    // pixels are 18.
    const auto setSize = [&form](QFont& font, int pixels, bool inPixels) {
        if (inPixels)
            font.setPixelSize(pixels);
        else
            font.setPointSizeF(pixels * 72.0 / form.logicalDpiY());
    };
    QFont designed = form.font();
    setSize(designed, 16, designedInPixels);
    form.setFont(designed);
    form.resize(200, 100);
    auto* child = new QLabel(QStringLiteral("x"), &form);
    child->setGeometry(10, 10, 50, 20);
    QFont larger(QStringLiteral("DejaVu Serif"));
    setSize(larger, 24, fontInPixels);

    // 24 / 16 gives 1.5, and the same factor goes to the form and to the child's position and
    // size: 10, 10, 50, 20 becomes 15, 15, 75, 30.
    QCOMPARE(FitFormToFont(&form, &larger, 0, 0), 1.5);
    QCOMPARE(form.size(), QSize(300, 150));
    QCOMPARE(child->geometry(), QRect(15, 15, 75, 30));
    QCOMPARE(form.font().family(), larger.family());
    // The form takes over the unit along with the size. With a font set in pixels, both sides of
    // this comparison are -1, and the pixel check on the child covers the size.
    QCOMPARE(form.font().pointSizeF(), larger.pointSizeF());
    QCOMPARE(child->font().pixelSize(), larger.pixelSize());

    // Without a font there is nothing to scale to: the factor is 1 and the earlier result stays,
    // not scaled a second time.
    QCOMPARE(FitFormToFont(&form, nullptr, 0, 0), 1.0);
    QCOMPARE(form.size(), QSize(300, 150));
}

void TestControlsMsgBox::fitFormToScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget form;
    // Twice the screen's width but only a quarter of its height, so the width alone forces the
    // form to shrink.
    form.resize(screen.width() * 2, screen.height() / 4);
    const double factor = FitFormToFont(&form, &sharedDialogFont(), 100, 0);
    // The third argument is the width to leave free. On a screen 1920 wide the form goes from 3840
    // to 1820, a factor of about 0.474.
    QCOMPARE(factor, double(screen.width() - 100) / (screen.width() * 2));
    // Scaled sizes are whole pixels, so rounding may be off by one.
    QVERIFY(qAbs(form.width() - (screen.width() - 100)) <= 1);
}

// The label has a size of its own, 20 points against the 9 of the new font. Family and weight are
// taken over, but the size must survive, or headings would shrink to the size of ordinary text.
void TestControlsMsgBox::applyFontKeepsSizes() {
    QWidget form;
    auto* own = new QLabel(QStringLiteral("x"), &form);
    QFont big = own->font();
    big.setPointSize(20);
    own->setFont(big);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(9);
    font.setBold(true);
    applyFontToChildren(&form, &font);
    QCOMPARE(own->font().family(), font.family());
    QVERIFY(own->font().bold());
    QCOMPARE(own->font().pointSize(), 20);
}

QTEST_MAIN(TestControlsMsgBox)
#include "tst_controls_msgbox.moc"
