// ecr-wizard: opens the equipment settings wizard on a register driver, by
// default on the built-in register emulator.

#include "DesktopLayout.h"
#include "WizardPlacement.h"
#include "ecrwizard/ecr_dispatch.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStyle>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Also returned when there is no display; 2 stands for a driver that could not be loaded or
// created.
constexpr int ExitUsage = 1;
constexpr int ExitNoDriver = 2;

bool haveDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

void fail(const QString& message) {
    std::fprintf(stderr, "ecr-wizard: %s\n", qPrintable(message));
}

// Needs the application object, as it asks for the platform Qt really runs on. Offscreen nobody
// could close a message box, so failInWindow skips it, and run opens no tape view.
bool onScreen() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// A failure that ends the program before the wizard opens: on standard
// error, and in a message box for a user who started it from a desktop.
void failInWindow(const QString& message) {
    // Written first, because the message box blocks until it is closed.
    fail(message);
    if (onScreen())
        QMessageBox::critical(nullptr, QStringLiteral("Параметры оборудования"), message);
}

// Qt's own texts (the command line's help, its errors) in Russian, as every
// other text of the program.
void loadQtRussianTexts(QTranslator& translator) {
    // When no translation is found, Qt's texts stay in English and the program goes on.
    // installTranslator keeps only a pointer, so the translator has to outlive the use of the
    // texts; main holds it.
    if (translator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

// Whether another driver holds the emulator's state file: the emulator
// keeps an exclusive lock on the file's lock file while it works with it.
bool stateFileHeld(const QString& statePath) {
    const QFileInfo info(statePath);
    // A link is followed to the real file, so that two names of one state file lead to one lock: a
    // link to /data/a.json gives /data/a.json.lock. canonicalFilePath is empty for a file that
    // does not exist, hence the absolute path then.
    const QString target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    // Opened without O_CREAT, so that the question leaves no lock file behind. A lock file that is
    // missing or cannot be opened counts as not held.
    const int descriptor = ::open(QFile::encodeName(target + QStringLiteral(".lock")).constData(),
                                  O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A shared lock is refused while another process has the exclusive one, and LOCK_NB makes the
    // refusal come at once instead of waiting. Any other error counts as not held. The answer
    // holds only for this moment, which is enough to choose a message in run.
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held)
        ::flock(descriptor, LOCK_UN);
    ::close(descriptor);
    return held;
}

// One emulated register per model: a state file belongs to its model.
QString defaultStatePath(int model) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/emulator-state-%1.json").arg(model);
}

QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The emulator's printed tape, one file per model like its state.
QString defaultTapePath(const QString& model) {
    // Only builds the name; tapePath makes the folder before calling it.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir + QStringLiteral("/emulator-tape-%1.jsonl").arg(model);
}

// A value of the driver's "key=value;..." arguments: a backslash before ';'
// or '\' takes it literally.
QString escaped(QString value) {
    // Backslashes go first, or the ones added before each ';' would be doubled as well: a;b\c
    // becomes a;b\\c and then a\;b\\c.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char(';'), QLatin1String("\\;"));
    return value;
}

// The options and the parser that knows them, kept together because isSet and value are asked with
// the same option objects. The parser must have processed the command line before number,
// tapePath, statePath or emulatorArgs is called. It cannot be copied, so run takes the whole by
// reference.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption readOnly{QStringLiteral("read-only"),
                                QStringLiteral("Открыть мастер только для просмотра.")};
    QCommandLineOption model{QStringLiteral("model"),
                             QStringLiteral("Модель эмулируемой ККТ (по умолчанию 57)."),
                             QStringLiteral("N")};
    QCommandLineOption state{QStringLiteral("state"),
                             QStringLiteral("Файл состояния эмулятора (по умолчанию "
                                            "emulator-state-N.json в папке данных). С ним "
                                            "работает одна программа за раз."),
                             QStringLiteral("ФАЙЛ")};
    QCommandLineOption latency{QStringLiteral("latency-ms"),
                               QStringLiteral("Сколько миллисекунд длится каждый вызов метода "
                                              "эмулятора."),
                               QStringLiteral("N")};
    QCommandLineOption tape{QStringLiteral("tape"),
                            QStringLiteral("Файл чековой ленты эмулятора, JSON Lines (по "
                                           "умолчанию emulator-tape-N.jsonl в папке данных)."),
                            QStringLiteral("ФАЙЛ")};
    QCommandLineOption noTape{QStringLiteral("no-tape"),
                              QStringLiteral("Не открывать рядом с мастером окно чековой ленты "
                                             "(ecr-tape).")};
    QCommandLineOption driver{QStringLiteral("driver"),
                              QStringLiteral("Модуль драйвера, который загрузить вместо "
                                             "эмулятора."),
                              QStringLiteral("МОДУЛЬ.so")};
    QCommandLineOption driverArgs{QStringLiteral("driver-args"),
                                  QStringLiteral("Параметры драйвера: ключ=значение;... "
                                                 "(обратная косая черта перед «;» или «\\» "
                                                 "делает его обычным символом)."),
                                  QStringLiteral("ПАРАМЕТРЫ")};

    // The application name must be set before this runs, since the data folder shown in the help
    // is derived from it. Qt's translation must be installed as well, because the parser takes the
    // texts of its help and version options as they are added.
    CommandLine() {
        // Printed as it is, so laid out here for 80 columns; the folder has a
        // line of its own, as a long path cannot be wrapped.
        parser.setApplicationDescription(
            QStringLiteral("Мастер «Параметры оборудования»: читает, изменяет, экспортирует\n"
                           "и импортирует настройки ККТ через её драйвер, по умолчанию через\n"
                           "встроенный эмулятор ККТ.\n\n"
                           "Папка данных, где эмулятор по умолчанию хранит состояние ККТ\n"
                           "и чековую ленту (N - номер модели):\n  %1")
                .arg(QDir::toNativeSeparators(dataFolder())));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({readOnly, model, state, latency, tape, noTape, driver, driverArgs});
    }

    // The number an option holds; nothing, said on standard error, when it
    // holds another text.
    std::optional<int> number(const QCommandLineOption& option, int fallback) const {
        // The fallback is returned as it is, without the check below.
        if (!parser.isSet(option))
            return fallback;
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        // Zero passes; -1, text and a number too large for an int are reported and give nothing.
        if (ok && value >= 0)
            return value;
        fail(QStringLiteral("--%1: нужно неотрицательное целое число, а не «%2»")
                 .arg(option.names().constFirst(), parser.value(option)));
        return std::nullopt;
    }

    // A given path is made absolute, so that the emulator and the tape view, a process of its own,
    // mean the same file. Only the default folder is created; the folder of a given path is left
    // to the user.
    QString tapePath(int modelNumber) const {
        if (parser.isSet(tape))
            return QFileInfo(parser.value(tape)).absoluteFilePath();
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        return defaultTapePath(QString::number(modelNumber));
    }

    QString statePath(int modelNumber) const {
        return parser.isSet(state) ? QFileInfo(parser.value(state)).absoluteFilePath()
                                   : defaultStatePath(modelNumber);
    }

    // The emulator's arguments; nothing when an option is wrong.
    std::optional<QStringList> emulatorArgs() const {
        // Both numbers are read before either is tested, so that two wrong options are both
        // reported in one run.
        const std::optional<int> modelNumber = number(model, 57);
        const std::optional<int> latencyMs = number(latency, 0);
        if (!modelNumber || !latencyMs)
            return std::nullopt;
        const QString statePath = this->statePath(*modelNumber);
        // run joins these with ';', which is why the paths are escaped: a folder named a;b would
        // otherwise end the state value at "a" and begin a new argument with "b".
        QStringList args{QStringLiteral("model=%1").arg(*modelNumber),
                         QStringLiteral("state=") + escaped(statePath),
                         QStringLiteral("tape=") + escaped(tapePath(*modelNumber))};
        if (parser.isSet(latency))
            args << QStringLiteral("latency_ms=%1").arg(*latencyMs);
        return args;
    }
};

// Looks beside this program, then in a neighbouring ecr-tape folder, and only then on PATH, so
// that a copy lying next to the wizard wins over an installed one. Empty when there is none.
QString tapeViewProgram() {
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {here + QStringLiteral("/ecr-tape"), here + QStringLiteral("/../ecr-tape/ecr-tape")}) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return QStandardPaths::findExecutable(QStringLiteral("ecr-tape"));
}

// The wizard disables the other windows of its thread while it is shown, so
// the tape view runs as a process of its own that follows the tape file; it
// ends with this program. It goes where layout leaves room for it.
void openTapeView(QProcess& view, const QString& tapeFile, const DesktopLayout& layout) {
    const QString program = tapeViewProgram();
    if (program.isEmpty()) {
        fail(QStringLiteral("программа ecr-tape не найдена; лента пишется в %1").arg(tapeFile));
        return;
    }
    const QRect& place = layout.tape;
    // setProcessEnvironment replaces the child's whole environment, so it starts from a copy of
    // ours; with the one variable alone the view would have no DISPLAY.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // For example "1500,0,420,1080", or "1500,0,420,1080,minimised". TapeView splits it at the
    // commas and takes the numbers as its frame's rectangle, so the order must stay the same on
    // both sides.
    environment.insert(QStringLiteral("ECR_TAPE_PLACE"),
                       QStringLiteral("%1,%2,%3,%4%5")
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height())
                           .arg(layout.tapeMinimised ? QStringLiteral(",minimised") : QString()));
    view.setProcessEnvironment(environment);
    // Nothing here reads the view's output, which QProcess would otherwise gather in memory.
    view.setStandardOutputFile(QProcess::nullDevice());
    view.setStandardErrorFile(QProcess::nullDevice());
    // Does not wait for the program to start. The process id lets the view close by itself even
    // when this program ends without reaching the terminate in run.
    view.start(program, {QStringLiteral("--parent-pid"),
                         QString::number(QCoreApplication::applicationPid()), tapeFile});
}

EcrDriverCreateFn loadPlugin(const QString& path) {
    // RTLD_NOW resolves the module's functions at once, so that a missing one is reported here and
    // not in the middle of the wizard. A name without a slash is searched for in the system's
    // library folders; a module in the current folder needs ./ before it. The handle is not
    // closed, so the module stays loaded for as long as the driver object may be called.
    void* plugin = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    if (!plugin) {
        failInWindow(QStringLiteral("Модуль драйвера не загружается: %1")
                         .arg(QString::fromLocal8Bit(dlerror())));
        return nullptr;
    }
    // The module has to export this name unmangled, with the signature of the built-in function
    // that run uses by default.
    auto create = reinterpret_cast<EcrDriverCreateFn>(dlsym(plugin, "ecr_driver_create"));
    if (!create)
        failInWindow(
            QStringLiteral("%1 - не модуль драйвера: в нём нет ecr_driver_create").arg(path));
    return create;
}

int run(const CommandLine& line) {
    const QCommandLineParser& parser = line.parser;
    EcrDriverCreateFn create = ecr_driver_create;
    QStringList args;
    if (parser.isSet(line.driver)) {
        // These configure the built-in emulator; a plugin takes --driver-args.
        for (const QCommandLineOption* option :
             {&line.model, &line.state, &line.latency, &line.tape}) {
            // Refused instead of ignored, so that nobody believes the plugin received the option.
            // --no-tape is not in the list: with a plugin no tape view opens anyway.
            if (parser.isSet(*option)) {
                fail(QStringLiteral("--%1 - параметр встроенного эмулятора; параметры "
                                    "другого драйвера задаются в --driver-args")
                         .arg(option->names().constFirst()));
                return ExitUsage;
            }
        }
        create = loadPlugin(parser.value(line.driver));
        if (!create)
            return ExitNoDriver;
    } else {
        const std::optional<QStringList> emulatorArgs = line.emulatorArgs();
        if (!emulatorArgs)
            return ExitUsage;
        args = *emulatorArgs;
    }
    // Added unescaped, as it is a list of its own whose ';' must keep separating. It also works
    // with the emulator, where it follows the arguments built above.
    if (parser.isSet(line.driverArgs))
        args << parser.value(line.driverArgs);

    // The UTF-8 text is a temporary that is gone after this statement, so create must copy what it
    // wants to keep.
    EcrDispatch* object = create(args.join(QLatin1Char(';')).toUtf8().constData());
    const bool emulated = !parser.isSet(line.driver);
    // The value can be taken without a check: emulatorArgs has already read the same option and
    // ended the run if it was wrong. With a plugin the 0 is not used.
    const int modelNumber = emulated ? *line.number(line.model, 57) : 0;
    if (!object) {
        // create gives only a null pointer, so the likely reason is looked up afterwards: a lock
        // held on the same state file means that another program has the register.
        if (emulated && stateFileHeld(line.statePath(modelNumber)))
            failInWindow(QStringLiteral("ККТ занята: с ней уже работает другая программа (другое "
                                        "окно мастера или ecr-xch).\n\nМодель %1, файл "
                                        "состояния эмулятора:\n%2\n\nЗакройте ту программу "
                                        "и запустите мастер снова.")
                             .arg(modelNumber)
                             .arg(QDir::toNativeSeparators(line.statePath(modelNumber))));
        else
            failInWindow(QStringLiteral("Драйвер ККТ не создан; причина - в выводе ошибок "
                                        "программы."));
        return ExitNoDriver;
    }
    // Declared before placement, like tapeFile, because the lambda below holds both by reference;
    // locals are destroyed in reverse order, so placement goes first.
    QProcess tapeView;
    const QString tapeFile = emulated ? line.tapePath(modelNumber) : QString();
    WizardPlacement::TapeOpener openTape;
    // Left empty otherwise; WizardPlacement then keeps the window where Qt puts it and opens
    // nothing.
    if (emulated && !parser.isSet(line.noTape) && onScreen())
        openTape = [&](const DesktopLayout& layout) { openTapeView(tapeView, tapeFile, layout); };
    // Must exist before WizardShow: it recognises the wizard's window by its first show event,
    // which it would miss if it were made later.
    const WizardPlacement placement(openTape);
    EcrVariant variant{};
    variant.vt = ECR_VT_DISPATCH;
    variant.u.disp = object;
    WizardShow(parser.isSet(line.readOnly), 0, &variant);
    // Only now, as variant carries the bare pointer that the wizard works with until WizardShow
    // returns.
    object->lpVtbl->Release(object);
    // Not running when the view was never opened, failed to start or was closed by the user. If it
    // outlasts the two seconds, the destructor of QProcess kills it.
    if (tapeView.state() != QProcess::NotRunning) {
        tapeView.terminate();
        tapeView.waitForFinished(2000);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // No display name: Qt would append it to every window's title.
    QCoreApplication::setApplicationName(QStringLiteral("ecr-wizard"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ECR_VERSION));
    // Declared before either application object, so that it is destroyed after it.
    QTranslator qtTexts;
    if (!haveDisplay()) {
        // --help, --version and usage errors need no display.
        const QCoreApplication app(argc, argv);
        loadQtRussianTexts(qtTexts);
        CommandLine line;
        // Ends the program itself for --help, --version and a wrong option; whoever gets past it
        // wanted the wizard, which cannot open here.
        line.parser.process(app);
        fail(QStringLiteral("нет дисплея: задайте DISPLAY (или запустите под Xvfb) "
                            "либо QT_QPA_PLATFORM=offscreen"));
        return ExitUsage;
    }
    QApplication app(argc, argv);
    loadQtRussianTexts(qtTexts);
    // The installed desktop entry and icon name the windows on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ecrwizard.EcrWizard"));
    // Each icon is the fallback of the one before it: the program's own, then the theme's settings
    // icon, then the one that the style brings along.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.ecrwizard.EcrWizard"),
                         QIcon::fromTheme(QStringLiteral("preferences-system"),
                                          app.style()->standardIcon(QStyle::SP_ComputerIcon))));
    CommandLine line;
    line.parser.process(app);
    return run(line);
}
