/*
 * Shows a modal message box whose buttons, icon and initial focus are decoded from one flags word.
 * showMessageBoxEx either hands the call to an installed hook or creates the box, sets its
 * time-out, centres it and runs exec. The constructor does the whole layout, so the box has its
 * final size before it is centred. Button clicks, Escape, the close box and the timer all end in
 * done() with a modal result, which exec returns.
 */
#include "controls/WizardMessageBox.h"

#include "platform/DialogFont.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace ecr {

namespace {

constexpr int DesignedWidth = 278;
constexpr int DesignedHeight = 81;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;
const char* const ModalResultProperty = "modalResult";

// The function-local static is constructed on first use, so the hook can be set at any point of
// start-up. It begins empty, which showMessageBoxEx takes as "show the real box".
MessageBoxHook& hook() {
    static MessageBoxHook instance;
    return instance;
}

// The result can still be null when there is no screen at all, so both callers test it.
QScreen* boxScreen(const QWidget* box) {
    if (QScreen* screen = box->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

// The icon codes of bits 4 to 7 as the style's standard icons.
bool standardIconFor(int flags, QStyle::StandardPixmap* icon) {
    // A flags word of 0x24 gives 0x20 = 32 here, the question icon, while its low bits give button
    // set 4. When the result is false, *icon stays unset and must not be read.
    switch (flags & 0xF0) {
    case 16:
        *icon = QStyle::SP_MessageBoxCritical;
        return true;
    case 32:
        *icon = QStyle::SP_MessageBoxQuestion;
        return true;
    case 48:
        *icon = QStyle::SP_MessageBoxWarning;
        return true;
    case 64:
        *icon = QStyle::SP_MessageBoxInformation;
        return true;
    default:
        return false;
    }
}

} // namespace

void setMessageBoxHook(MessageBoxHook newHook) {
    hook() = std::move(newHook);
}

// The list order is the left-to-right order on screen and also the index that bits 8 to 11 select.
// Unknown set codes get the single OK button, which is both default and cancel so that Escape
// still answers it.
QList<MessageBoxButton> WizardMessageBox::buttonSet(int flags) {
    const QString ok = QStringLiteral("ОК");
    const QString cancel = QStringLiteral("Отмена");
    switch (flags & 0x0F) {
    case 1:
        return {{ok, mrOk, true, false}, {cancel, mrCancel, false, true}};
    case 2:
        return {{QStringLiteral("Прервать"), mrAbort, false, false},
                {QStringLiteral("Повторить"), mrRetry, false, false},
                {QStringLiteral("Игнорировать"), mrIgnore, false, true}};
    case 3:
        return {{QStringLiteral("Да"), mrYes, true, false},
                {QStringLiteral("Нет"), mrNo, false, false},
                {cancel, mrCancel, false, true}};
    case 4:
        return {{QStringLiteral("Да"), mrYes, true, false},
                {QStringLiteral("Нет"), mrNo, false, true}};
    case 5:
        return {{QStringLiteral("Повторить"), mrRetry, true, false},
                {cancel, mrCancel, false, true}};
    default:
        return {{ok, mrOk, true, true}};
    }
}

// Keep this in step with buttonSet: the result here equals that of the set's isCancel button, so
// Escape and the close box give the same answer.
int WizardMessageBox::closeBoxResultFor(int flags) {
    switch (flags & 0x0F) {
    case 1:
    case 3:
    case 5:
        return mrCancel;
    case 2:
        return mrIgnore;
    case 4:
        return mrNo;
    default:
        return mrOk;
    }
}

WizardMessageBox::WizardMessageBox(const QString& text, int flags, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
    , lblText(new QLabel(this))
    , imgIcon(new QLabel(this))
    , stText(new QLabel(this))
    , tmrClose(new QTimer(this))
    , flags(flags) {
    setObjectName(QStringLiteral("frmZemMessageBox"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    resize(DesignedWidth, DesignedHeight);

    lblText->setObjectName(QStringLiteral("lblText"));
    // Plain text keeps markup characters in a message from being interpreted as rich text.
    lblText->setTextFormat(Qt::PlainText);
    lblText->move(60, 20);
    lblText->setText(text);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(10, 10, 32, 32);
    imgIcon->setScaledContents(true);
    imgIcon->setAlignment(Qt::AlignCenter);
    // A copy of the message for tools that read the window's texts.
    stText->setObjectName(QStringLiteral("stText"));
    stText->setGeometry(0, 0, 0, 0);
    stText->setEnabled(false);
    stText->setText(text);
    tmrClose->setObjectName(QStringLiteral("tmrClose"));
    connect(tmrClose, &QTimer::timeout, this, &WizardMessageBox::closeByTimer);

    layOut();
}

// placeControls has to come last: it reads buttons.front(), so the buttons must exist, and it
// measures captions and text, so the font must already be applied.
void WizardMessageBox::layOut() {
    drawIcon();
    createButtons();
    FitFormToFont(this, &sharedDialogFont(), 0, 0);
    placeControls();
}

void WizardMessageBox::drawIcon() {
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    QPixmap picture(size, size);
    // The fill shows through the transparent parts of the icon, and is all that is drawn when the
    // flags name no icon.
    picture.fill(palette().color(QPalette::Button));
    QStyle::StandardPixmap icon;
    // The painter lives only inside this block, so it has finished with the pixmap before the
    // label receives it.
    if (standardIconFor(flags, &icon)) {
        QPainter painter(&picture);
        // Like the system's icon drawing: the icon fills the system icon size.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(0, 0, size, size),
                           style()->standardIcon(icon, nullptr, this).pixmap(size, size));
    }
    imgIcon->setPixmap(picture);
}

void WizardMessageBox::createButtons() {
    closeBoxResult = closeBoxResultFor(flags);
    const QList<MessageBoxButton> set = buttonSet(flags);
    for (qsizetype i = 0; i < set.size(); ++i) {
        const MessageBoxButton& description = set.at(i);
        auto* button = new QPushButton(description.caption, this);
        button->setObjectName(QStringLiteral("btn%1").arg(i + 1));
        button->resize(ButtonWidth, ButtonHeight);
        button->setDefault(description.isDefault);
        button->setProperty(ModalResultProperty, description.modalResult);
        button->setProperty("cancel", description.isCancel);
        // The lambda outlives the local list, so it captures a plain copy of the result and not
        // the description.
        const int result = description.modalResult;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons.append(button);
    }
}

// The buttons share one width: the designed one, or what the widest caption
// needs under the window's font.
void WizardMessageBox::fitButtonsToCaptions() {
    int width = buttons.front()->width();
    for (const QPushButton* button : std::as_const(buttons))
        width = std::max(width, button->sizeHint().width());
    for (QPushButton* button : std::as_const(buttons))
        button->resize(width, button->height());
}

void WizardMessageBox::placeControls() {
    fitButtonsToCaptions();
    lblText->adjustSize();
    const int b = buttons.front()->width();
    const int n = int(buttons.size());
    const int l = imgIcon->x();
    // The row is n buttons with gaps of an eighth of a button: for b = 80 and n = 3 it is 80 * 26
    // / 8 = 260, that is 240 for buttons and 20 for two gaps.
    const int rowWidth = b * (9 * n - 1) / 8;
    const int textWidth = lblText->x() + lblText->width() - l;
    int clientWidth = std::max(textWidth, rowWidth) + 2 * l;
    const int screenWidth = boxScreen(this) ? boxScreen(this)->geometry().width() : clientWidth;
    if (clientWidth > screenWidth - 20) {
        // A text too wide for the screen is wrapped instead: on a 1920 pixel screen the window
        // gets 1900, and with l = 10 and the text at x = 60 the label gets 1830. Its height must
        // then be taken anew for that width.
        clientWidth = screenWidth - 20;
        const int width = clientWidth - l - lblText->x();
        lblText->setWordWrap(true);
        lblText->resize(width, lblText->heightForWidth(width));
    }
    const int bottom = std::max(lblText->y() + lblText->height(), imgIcon->y() + imgIcon->height());
    // For buttons 25 high this adds 37 below the content; the row starts 31 above the bottom edge,
    // which leaves 6 pixels both over and under the buttons.
    const int clientHeight = bottom + buttons.front()->height() * 6 / 4;
    setFixedSize(clientWidth, clientHeight);

    int x = (clientWidth - rowWidth) / 2;
    for (QPushButton* button : buttons) {
        button->move(x, clientHeight - button->height() * 5 / 4);
        x += button->width() * 9 / 8;
    }
}

void WizardMessageBox::setTimeOut(int timeoutMs, int result) {
    // The result is stored even when no timer starts. The countdown runs from this call, not from
    // the moment the box appears.
    timeoutResult = result;
    if (timeoutMs != 0) {
        tmrClose->setInterval(timeoutMs);
        tmrClose->start();
    }
}

void WizardMessageBox::centreInWorkArea() {
    const QScreen* screen = boxScreen(this);
    if (!screen)
        return;
    centreWindowIn(this, screen->availableGeometry(), parentWidget());
}

void WizardMessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepareToShow();
}

// A focus position beyond the set's last button falls back to the first one.
void WizardMessageBox::prepareToShow() {
    raise();
    activateWindow();
    // With flags 0x124 the position is 1, so the second button of the set gets the focus.
    const int position = (flags >> 8) & 0x0F;
    QPushButton* focused = position < buttons.size() ? buttons.at(position) : buttons.front();
    focused->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::beep();
}

void WizardMessageBox::closeByTimer() {
    // QTimer repeats by default, so it is stopped before the box is answered.
    tmrClose->stop();
    if (timeoutResult != 0)
        done(timeoutResult);
    else
        buttons.front()->click();
}

void WizardMessageBox::keyPressEvent(QKeyEvent* event) {
    // Escape is taken here so that it acts as a click on the cancel button. With a modifier held
    // it goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (QPushButton* button : buttons) {
            if (button->property("cancel").toBool()) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

// The close box and Alt+F4 answer with the button set's close-box result.
void WizardMessageBox::reject() {
    // QDialog's own reject would answer 0, which is mrNone here.
    done(closeBoxResult);
}

int showMessageBox(const QString& text, int flags, int timeoutMs) {
    return showMessageBoxEx(text, flags, timeoutMs, 0);
}

int showMessageBoxEx(const QString& text, int flags, int timeoutMs, int timeoutResult) {
    // The hook is asked before any widget is created, so no window appears while one is installed.
    if (hook())
        return hook()(text, flags, timeoutMs, timeoutResult);
    // The parent may be destroyed while exec runs its event loop, and the box with it. The
    // QPointer is then null and the delete below does nothing.
    QPointer<WizardMessageBox> box =
        new WizardMessageBox(text, flags, QApplication::activeWindow());
    box->setTimeOut(timeoutMs, timeoutResult);
    box->centreInWorkArea();
    const int result = box->exec();
    delete box.data();
    return result;
}

} // namespace ecr
