// zem-gallery: shows the library's own controls so that they can be tried by
// hand; with --screenshot DIR it writes pictures of them instead.

#include "controls/DoubleNumberEdit.h"
#include "controls/IntNumberEdit.h"
#include "controls/WizardMessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

using namespace ecr;

namespace {

// One message box to demonstrate: file is the part of the picture's name that varies, caption
// labels the gallery's button, and flags and text go to the box unchanged. The strings are read as
// UTF-8.
struct IconSample {
    const char* file;
    const char* caption;
    int flags;
    const char* text;
};

// Both the gallery and the screenshots walk this table, so a new row adds a button and a picture;
// "stop" gives controls-msgbox-stop.png. The file values must differ, or one picture overwrites
// another.
const IconSample iconSamples[] = {
    {"stop", "Ошибка", 16, "Введено некорректное число!"},
    {"exclamation", "Внимание", 48 | 1, "Шрифт не поддерживается этой моделью ККТ."},
    {"information", "Сведения", 64, "Настройки записаны."},
    {"question", "Вопрос", 32 | 3, "Сохранить изменения?"},
};

// The limits are set before the value, so 8 already lies within 1–255 when it is assigned. Four
// edits in the window share the object name, so a lookup by name alone does not single one out.
IntNumberEdit* portEdit(UpDownButtonsType type, bool enabled, QWidget* parent) {
    auto* edit = new IntNumberEdit(parent);
    edit->setObjectName(QStringLiteral("lvePort"));
    edit->setMinValue(1);
    edit->setMaxValue(255);
    edit->setValue(8);
    edit->setUpDownType(type);
    edit->setUpDownButtons(true);
    edit->setEnabled(enabled);
    return edit;
}

DoubleNumberEdit* scaleEdit(UpDownButtonsType type, bool enabled, QWidget* parent) {
    auto* edit = new DoubleNumberEdit(parent);
    edit->setObjectName(QStringLiteral("lveScale"));
    edit->setMaxValue(10);
    edit->setFracDecimals(2);
    edit->setIncrement(0.5);
    edit->setIncLikeStep(true);
    // 1.2 is no multiple of the 0.5 increment, so the first press of a button shows how stepping
    // treats a value that lies between steps.
    edit->setValue(1.2);
    edit->setUpDownType(type);
    edit->setUpDownButtons(true);
    edit->setEnabled(enabled);
    return edit;
}

// The enabled flag goes to each edit and not to the group box, so the title and the row labels
// keep their normal look in the disabled group too.
QGroupBox* editsGroup(const QString& title, bool enabled, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Порт (ромб), 1–255:"), portEdit(udtDiagonalSpin, enabled, group));
    form->addRow(QStringLiteral("Порт (−/+), 1–255:"), portEdit(udtMinusAndPlus, enabled, group));
    form->addRow(QStringLiteral("Масштаб (ромб), шаг 0,5:"),
                 scaleEdit(udtDiagonalSpin, enabled, group));
    form->addRow(QStringLiteral("Масштаб (−/+), шаг 0,5:"),
                 scaleEdit(udtMinusAndPlus, enabled, group));
    // Neither a button type nor a minimum is set here; the 0 in the row's label rests on the
    // edit's default minimum.
    auto* plain = new IntNumberEdit(group);
    plain->setMaxValue(999);
    plain->setValue(120);
    plain->setEnabled(enabled);
    form->addRow(QStringLiteral("Без кнопок, 0–999:"), plain);
    return group;
}

// The window has no parent, so the caller must see to its deletion: main by an attribute,
// writeScreenshots by hand. The widgets inside belong to the window and go with it.
QWidget* makeGallery() {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("frmZemGallery"));
    window->setWindowTitle(QStringLiteral("Элементы управления"));
    auto* layout = new QVBoxLayout(window);
    auto* edits = new QHBoxLayout;
    edits->addWidget(editsGroup(QStringLiteral("Доступны"), true, window));
    edits->addWidget(editsGroup(QStringLiteral("Недоступны"), false, window));
    layout->addLayout(edits);

    auto* boxes = new QHBoxLayout;
    for (const IconSample& sample : iconSamples) {
        auto* button = new QPushButton(QString::fromUtf8(sample.caption), window);
        const QString text = QString::fromUtf8(sample.text);
        const int flags = sample.flags;
        // The text and flags are captured by value because both locals are gone by the time of a
        // click. With the window as context, the connection ends when the window is destroyed.
        QObject::connect(button, &QPushButton::clicked, window,
                         [text, flags] { showMessageBox(text, flags, 0); });
        boxes->addWidget(button);
    }
    auto* timed = new QPushButton(QStringLiteral("Закроется через 3 с"), window);
    QObject::connect(timed, &QPushButton::clicked, window, [] {
        // The 3000 has to agree with the three seconds promised by the button and by the message.
        showMessageBoxEx(QStringLiteral("Окно закроется само через три секунды."), 1, 3000, 0);
    });
    boxes->addWidget(timed);
    layout->addLayout(boxes);

    auto* hint = new QLabel(QStringLiteral("Уход из поля со значением вне границ показывает "
                                           "сообщение; кнопка «Отмена» уход не запрещает."),
                            window);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), window);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(cancel, &QPushButton::clicked, window, &QWidget::close);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    return window;
}

// Draws the widget into a pixmap and writes it in the format that the path's suffix names. A
// failure is reported here, so callers only need the result.
bool save(QWidget* widget, const QString& path) {
    if (widget->grab().save(path))
        return true;
    std::fprintf(stderr, "zem-gallery: cannot write %s\n", qPrintable(path));
    return false;
}

int writeScreenshots(const QString& dir) {
    // The result is not looked at: if the directory cannot be made, the saves below fail and
    // report their paths.
    QDir().mkpath(dir);
    QWidget* gallery = makeGallery();
    gallery->show();
    // No event loop runs in this mode, so the events pending after show() are handled here, before
    // the picture is taken.
    QApplication::processEvents();
    bool ok = save(gallery, dir + QStringLiteral("/controls-edits.png"));
    delete gallery;
    for (const IconSample& sample : iconSamples) {
        WizardMessageBox box(QString::fromUtf8(sample.text), sample.flags);
        // show() returns at once, where a modal exec() would wait for a user. The box lives on the
        // stack and is gone before the next one is made.
        box.show();
        QApplication::processEvents();
        // save() stands to the left of && so that it runs even after a failure. If the first
        // picture fails, the rest are still written and the result is 1.
        ok = save(&box, dir + QStringLiteral("/controls-msgbox-%1.png")
                                  .arg(QString::fromUtf8(sample.file))) &&
             ok;
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zem-gallery"));
    QApplication::setApplicationDisplayName(QStringLiteral("Параметры оборудования"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the library's own controls."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write PNG pictures into DIR and quit."),
                                        QStringLiteral("DIR"));
    parser.addOption(screenshot);
    // For --help or an unknown option this call ends the program itself, so what follows sees only
    // a command line that parsed.
    parser.process(app);
    // The locale is set before writeScreenshots creates the widgets, so that they start with it.
    // The interactive gallery keeps the user's own locale.
    if (parser.isSet(screenshot)) {
        // The pictures show what the controls' users see: a decimal comma.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        return writeScreenshots(parser.value(screenshot));
    }

    QWidget* gallery = makeGallery();
    // Closing the window, by the cancel button too, deletes it. By Qt's default, closing the last
    // window also ends exec().
    gallery->setAttribute(Qt::WA_DeleteOnClose);
    gallery->show();
    return app.exec();
}
