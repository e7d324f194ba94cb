// ecr-wizard: opens the equipment settings wizard on a register driver, by
// default on the built-in register emulator.

#include "ecrwizard/ecr_dispatch.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>
#include <QStyle>

#include <cstdio>
#include <dlfcn.h>

namespace {

constexpr int ExitUsage = 1;
constexpr int ExitBadPlugin = 2;

bool haveDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// One emulated register per model: a state file belongs to its model.
QString defaultStatePath(const QString& model) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/emulator-state-%1.json").arg(model);
}

void fail(const QString& message) {
    std::fprintf(stderr, "ecr-wizard: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[]) {
    if (!haveDisplay()) {
        fail(QStringLiteral("no display: set DISPLAY (or run under Xvfb), "
                            "or QT_QPA_PLATFORM=offscreen"));
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ecr-wizard"));
    QApplication::setApplicationDisplayName(QStringLiteral("Параметры оборудования"));
    QApplication::setApplicationVersion(QStringLiteral(ECR_VERSION));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("preferences-system"), app.style()->standardIcon(QStyle::SP_ComputerIcon)));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads, changes, exports and imports the settings of a fiscal cash "
                       "register through its driver; by default on the built-in emulator."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption readOnly(QStringLiteral("read-only"),
                                      QStringLiteral("Open the wizard for viewing only."));
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Emulated register model (default 57)."),
                                   QStringLiteral("N"));
    const QCommandLineOption state(QStringLiteral("state"),
                                   QStringLiteral("Emulator state file (default: in the user's "
                                                  "data folder)."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption latency(QStringLiteral("latency-ms"),
                                     QStringLiteral("Time each emulated method call takes."),
                                     QStringLiteral("N"));
    const QCommandLineOption driver(
        QStringLiteral("driver"), QStringLiteral("Driver plugin to load instead of the emulator."),
        QStringLiteral("PLUGIN.so"));
    const QCommandLineOption driverArgs(QStringLiteral("driver-args"),
                                        QStringLiteral("Arguments for the driver (key=value;...)."),
                                        QStringLiteral("ARGS"));
    parser.addOptions({readOnly, model, state, latency, driver, driverArgs});
    parser.process(app);

    EcrDriverCreateFn create = ecr_driver_create;
    QStringList args;
    if (parser.isSet(driver)) {
        void* plugin = dlopen(QFile::encodeName(parser.value(driver)).constData(), RTLD_NOW);
        if (!plugin) {
            fail(QStringLiteral("cannot load the driver plugin: %1")
                     .arg(QString::fromLocal8Bit(dlerror())));
            return ExitBadPlugin;
        }
        create = reinterpret_cast<EcrDriverCreateFn>(dlsym(plugin, "ecr_driver_create"));
        if (!create) {
            fail(QStringLiteral("%1 does not export ecr_driver_create").arg(parser.value(driver)));
            return ExitBadPlugin;
        }
    } else {
        bool numeric = true;
        const int modelNumber = parser.isSet(model) ? parser.value(model).toInt(&numeric) : 57;
        if (!numeric) {
            fail(QStringLiteral("--model takes a number, not \"%1\"").arg(parser.value(model)));
            return ExitUsage;
        }
        const QString modelText = QString::number(modelNumber);
        args << QStringLiteral("model=") + modelText;
        args << QStringLiteral("state=") +
                    (parser.isSet(state) ? parser.value(state) : defaultStatePath(modelText));
        if (parser.isSet(latency))
            args << QStringLiteral("latency_ms=") + parser.value(latency);
    }
    if (parser.isSet(driverArgs))
        args << parser.value(driverArgs);

    EcrDispatch* object = create(args.join(QLatin1Char(';')).toUtf8().constData());
    if (!object) {
        fail(QStringLiteral("the driver could not be created"));
        return ExitBadPlugin;
    }
    EcrVariant variant{};
    variant.vt = ECR_VT_DISPATCH;
    variant.u.disp = object;
    WizardShow(parser.isSet(readOnly), 0, &variant);
    object->lpVtbl->Release(object);
    return 0;
}
