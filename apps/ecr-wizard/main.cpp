// ecr-wizard: opens the equipment settings wizard on a register driver, by
// default on the built-in register emulator.

#include "ecrwizard/ecr_dispatch.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>

#include <cstdio>
#include <dlfcn.h>
#include <optional>

namespace {

constexpr int ExitUsage = 1;
constexpr int ExitNoDriver = 2;

bool haveDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

void fail(const QString& message) {
    std::fprintf(stderr, "ecr-wizard: %s\n", qPrintable(message));
}

// One emulated register per model: a state file belongs to its model.
QString defaultStatePath(int model) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/emulator-state-%1.json").arg(model);
}

// The emulator's printed tape, one file per model like its state.
QString defaultTapePath(const QString& model) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir + QStringLiteral("/emulator-tape-%1.jsonl").arg(model);
}

// A value of the driver's "key=value;..." arguments: a backslash before ';'
// or '\' takes it literally.
QString escaped(QString value) {
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char(';'), QLatin1String("\\;"));
    return value;
}

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption readOnly{QStringLiteral("read-only"),
                                QStringLiteral("Open the wizard for viewing only.")};
    QCommandLineOption model{QStringLiteral("model"),
                             QStringLiteral("Emulated register model (default 57)."),
                             QStringLiteral("N")};
    QCommandLineOption state{QStringLiteral("state"),
                             QStringLiteral("Emulator state file (default: in the user's data "
                                            "folder). One program at a time can use it."),
                             QStringLiteral("FILE")};
    QCommandLineOption latency{QStringLiteral("latency-ms"),
                               QStringLiteral("Time each emulated method call takes."),
                               QStringLiteral("N")};
    QCommandLineOption tape{QStringLiteral("tape"),
                            QStringLiteral("Emulator tape file, JSON Lines (default: %1).")
                                .arg(defaultTapePath(QStringLiteral("N"))),
                            QStringLiteral("FILE")};
    QCommandLineOption noTape{QStringLiteral("no-tape"),
                              QStringLiteral("Do not open the tape view (ecr-tape) beside the "
                                             "wizard.")};
    QCommandLineOption driver{QStringLiteral("driver"),
                              QStringLiteral("Driver plugin to load instead of the emulator."),
                              QStringLiteral("PLUGIN.so")};
    QCommandLineOption driverArgs{QStringLiteral("driver-args"),
                                  QStringLiteral("Arguments for the driver (key=value;...; a "
                                                 "backslash before ';' or '\\' takes it "
                                                 "literally)."),
                                  QStringLiteral("ARGS")};

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Reads, changes, exports and imports the settings of a fiscal cash "
                           "register through its driver; by default on the built-in emulator."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({readOnly, model, state, latency, tape, noTape, driver, driverArgs});
    }

    // The number an option holds; nothing, said on standard error, when it
    // holds another text.
    std::optional<int> number(const QCommandLineOption& option, int fallback) const {
        if (!parser.isSet(option))
            return fallback;
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        if (ok && value >= 0)
            return value;
        fail(QStringLiteral("--%1 takes a number, not \"%2\"")
                 .arg(option.names().constFirst(), parser.value(option)));
        return std::nullopt;
    }

    QString tapePath(int modelNumber) const {
        if (parser.isSet(tape))
            return QFileInfo(parser.value(tape)).absoluteFilePath();
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        return defaultTapePath(QString::number(modelNumber));
    }

    // The emulator's arguments; nothing when an option is wrong.
    std::optional<QStringList> emulatorArgs() const {
        const std::optional<int> modelNumber = number(model, 57);
        const std::optional<int> latencyMs = number(latency, 0);
        if (!modelNumber || !latencyMs)
            return std::nullopt;
        const QString statePath = parser.isSet(state)
                                      ? QFileInfo(parser.value(state)).absoluteFilePath()
                                      : defaultStatePath(*modelNumber);
        QStringList args{QStringLiteral("model=%1").arg(*modelNumber),
                         QStringLiteral("state=") + escaped(statePath),
                         QStringLiteral("tape=") + escaped(tapePath(*modelNumber))};
        if (parser.isSet(latency))
            args << QStringLiteral("latency_ms=%1").arg(*latencyMs);
        return args;
    }
};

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
// ends with this program.
void openTapeView(QProcess& view, const QString& tapeFile) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return; // nobody would see it
    const QString program = tapeViewProgram();
    if (program.isEmpty()) {
        fail(QStringLiteral("ecr-tape was not found; the tape is in %1").arg(tapeFile));
        return;
    }
    view.setStandardOutputFile(QProcess::nullDevice());
    view.setStandardErrorFile(QProcess::nullDevice());
    view.start(program, {QStringLiteral("--parent-pid"),
                         QString::number(QCoreApplication::applicationPid()), tapeFile});
}

EcrDriverCreateFn loadPlugin(const QString& path) {
    void* plugin = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    if (!plugin) {
        fail(QStringLiteral("cannot load the driver plugin: %1")
                 .arg(QString::fromLocal8Bit(dlerror())));
        return nullptr;
    }
    auto create = reinterpret_cast<EcrDriverCreateFn>(dlsym(plugin, "ecr_driver_create"));
    if (!create)
        fail(QStringLiteral("%1 does not export ecr_driver_create").arg(path));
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
            if (parser.isSet(*option)) {
                fail(QStringLiteral("--%1 is for the built-in emulator; give a driver's "
                                    "settings with --driver-args")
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
    if (parser.isSet(line.driverArgs))
        args << parser.value(line.driverArgs);

    EcrDispatch* object = create(args.join(QLatin1Char(';')).toUtf8().constData());
    if (!object) {
        fail(QStringLiteral("the driver could not be created"));
        return ExitNoDriver;
    }
    QProcess tapeView;
    if (!parser.isSet(line.driver) && !parser.isSet(line.noTape))
        openTapeView(tapeView, line.tapePath(*line.number(line.model, 57)));
    EcrVariant variant{};
    variant.vt = ECR_VT_DISPATCH;
    variant.u.disp = object;
    WizardShow(parser.isSet(line.readOnly), 0, &variant);
    object->lpVtbl->Release(object);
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
    CommandLine line;
    if (!haveDisplay()) {
        // --help, --version and usage errors need no display.
        const QCoreApplication app(argc, argv);
        line.parser.process(app);
        fail(QStringLiteral("no display: set DISPLAY (or run under Xvfb), "
                            "or QT_QPA_PLATFORM=offscreen"));
        return ExitUsage;
    }
    QApplication app(argc, argv);
    // The installed desktop entry and icon name the windows on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ecrwizard.EcrWizard"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.ecrwizard.EcrWizard"),
                         QIcon::fromTheme(QStringLiteral("preferences-system"),
                                          app.style()->standardIcon(QStyle::SP_ComputerIcon))));
    line.parser.process(app);
    return run(line);
}
