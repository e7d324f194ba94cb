#include "XchCommandLine.h"

#include "ecrwizard/ecr_dispatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <dlfcn.h>

namespace {

const char* const Commands = R"(Commands:
  export FILE [--only GROUP]...  Writes the register's settings to FILE: every
                                 group, or the groups named by the titles of
                                 the selection dialog ("Налоги", "Картинки"...)
  import FILE                    Writes the settings FILE holds to the register
  import FILE --check            What the import would change, writing nothing
  show FILE                      The file's settings: page, label, purpose, value
  diff A B                       The settings that differ between two files
  diff A --register              The settings of A that the register holds otherwise
  catalogue [--markdown]         Every setting the wizard shows: page, label,
                                 purpose, selector, kind (--model N for a model)
  show, diff, catalogue and import --check print JSON with --json.

Exit codes: 0 done, 1 failed, 2 usage error or a driver that cannot be had;
diff and import --check: 0 same, 1 different, 2 trouble.)";

// The register the host program ecr-wizard works on, so that both see the
// same emulated register: one state file per model.
QString defaultStatePath(int model) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/ecr-wizard");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/emulator-state-%1.json").arg(model);
}

// A value of the driver's "key=value;..." arguments: a backslash before ';'
// or '\' takes it literally.
QString escaped(QString value) {
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char(';'), QLatin1String("\\;"));
    return value;
}

EcrDriverCreateFn loadPlugin(const QString& path) {
    void* plugin = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    if (!plugin)
        throw UsageError(QStringLiteral("cannot load the driver plugin: %1")
                             .arg(QString::fromLocal8Bit(dlerror())));
    auto create = reinterpret_cast<EcrDriverCreateFn>(dlsym(plugin, "ecr_driver_create"));
    if (!create)
        throw UsageError(QStringLiteral("%1 does not export ecr_driver_create").arg(path));
    return create;
}

struct CommandShape {
    const char* name;
    int files;
};

constexpr CommandShape Shapes[] = {
    {"export", 1}, {"import", 1}, {"show", 1}, {"diff", 2}, {"catalogue", 0},
};

} // namespace

XchCommandLine::XchCommandLine()
    : helpOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."))
    , versionOption(QStringLiteral("version"), QStringLiteral("Shows the version."))
    , modelOption(QStringLiteral("model"),
                  QStringLiteral("Emulated register model (default 57); for show, diff and "
                                 "catalogue the model whose pages name the settings."),
                  QStringLiteral("N"))
    , state(QStringLiteral("state"),
            QStringLiteral("Emulator state file (default: the one ecr-wizard uses)."),
            QStringLiteral("FILE"))
    , latency(QStringLiteral("latency-ms"), QStringLiteral("Time each emulated method call takes."),
              QStringLiteral("N"))
    , driver(QStringLiteral("driver"),
             QStringLiteral("Driver plugin to load instead of the emulator."),
             QStringLiteral("PLUGIN.so"))
    , driverArgs(QStringLiteral("driver-args"),
                 QStringLiteral("Arguments for the driver (key=value;...)."),
                 QStringLiteral("ARGS"))
    , only(QStringLiteral("only"), QStringLiteral("export: only this group (repeatable)."),
           QStringLiteral("GROUP"))
    , registerOption(QStringLiteral("register"),
                     QStringLiteral("diff: compare the file with the register."))
    , markdownOption(QStringLiteral("markdown"),
                     QStringLiteral("catalogue: as the Markdown settings reference."))
    , jsonOption(QStringLiteral("json"),
                 QStringLiteral("show, diff, catalogue, import --check: one JSON document."))
    , checkOption(QStringLiteral("check"),
                  QStringLiteral("import: only say what the import would change.")) {
    parser.setApplicationDescription(
        QStringLiteral("Exports and imports the settings of a fiscal cash register through its "
                       "driver (by default the built-in emulator), and shows and compares "
                       "settings exchange files."));
    parser.addOptions({helpOption, versionOption, modelOption, state, latency, driver, driverArgs,
                       only, registerOption, markdownOption, jsonOption, checkOption});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("export, import, show, diff or catalogue."),
                                 QStringLiteral("COMMAND [FILE]..."));
}

QString XchCommandLine::helpText() const {
    return parser.helpText() + u'\n' + QString::fromUtf8(Commands) + u'\n';
}

void XchCommandLine::parse(const QStringList& arguments) {
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    if (wantsHelp() || wantsVersion())
        return;
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw UsageError(QStringLiteral("no command given (try --help)"));
    command = positional.takeFirst();
    files = positional;
    checkCommand();
}

void XchCommandLine::checkCommand() const {
    const auto shape = std::find_if(std::begin(Shapes), std::end(Shapes),
                                    [&](const CommandShape& s) { return command == s.name; });
    if (shape == std::end(Shapes))
        throw UsageError(QStringLiteral("unknown command \"%1\" (try --help)").arg(command));
    const int wanted = command == QLatin1String("diff") && againstRegister() ? 1 : shape->files;
    if (files.size() != wanted)
        throw UsageError(QStringLiteral("%1 takes %2 file name(s), not %3 (try --help)")
                             .arg(command)
                             .arg(wanted)
                             .arg(files.size()));
    checkOptions();
}

void XchCommandLine::checkOptions() const {
    const auto refuse = [this](const QCommandLineOption& option, const char* owner) {
        if (parser.isSet(option) && command != QLatin1String(owner))
            throw UsageError(QStringLiteral("--%1 is for %2")
                                 .arg(option.names().constFirst(), QLatin1String(owner)));
    };
    refuse(only, "export");
    refuse(registerOption, "diff");
    refuse(markdownOption, "catalogue");
    refuse(checkOption, "import");
    if (json() && (command == QLatin1String("export") ||
                   (command == QLatin1String("import") && !checkOnly())))
        throw UsageError(QStringLiteral("--json is for show, diff, catalogue and import --check"));
    if (json() && markdown())
        throw UsageError(QStringLiteral("--json and --markdown exclude each other"));
    const bool usesDriver = command == QLatin1String("export") ||
                            command == QLatin1String("import") || againstRegister();
    if (!usesDriver)
        refuseDriverOptions();
    if (parser.isSet(driver)) {
        // These configure the built-in emulator; a plugin takes --driver-args.
        for (const QCommandLineOption* option : {&modelOption, &state, &latency}) {
            if (parser.isSet(*option))
                throw UsageError(QStringLiteral("--%1 is for the built-in emulator; give a "
                                                "driver's settings with --driver-args")
                                     .arg(option->names().constFirst()));
        }
    }
    model(0); // raises for a --model that is not a number
    if (parser.isSet(latency)) {
        bool ok = false;
        if (parser.value(latency).toInt(&ok) < 0 || !ok)
            throw UsageError(QStringLiteral("--latency-ms takes a number, not \"%1\"")
                                 .arg(parser.value(latency)));
    }
}

bool XchCommandLine::compares() const {
    return command == QLatin1String("diff") || (command == QLatin1String("import") && checkOnly());
}

void XchCommandLine::refuseDriverOptions() const {
    for (const QCommandLineOption* option : {&state, &latency, &driver, &driverArgs}) {
        if (parser.isSet(*option))
            throw UsageError(QStringLiteral("%1 does not talk to a register: --%2 does not apply")
                                 .arg(command, option->names().constFirst()));
    }
}

int XchCommandLine::model(int fallback) const {
    if (!parser.isSet(modelOption))
        return fallback;
    bool ok = false;
    const int value = parser.value(modelOption).toInt(&ok);
    if (!ok || value < 0)
        throw UsageError(
            QStringLiteral("--model takes a number, not \"%1\"").arg(parser.value(modelOption)));
    return value;
}

EcrDriver XchCommandLine::openDriver() const {
    EcrDriverCreateFn create = ecr_driver_create;
    QStringList args;
    if (parser.isSet(driver)) {
        create = loadPlugin(parser.value(driver));
    } else {
        const int modelNumber = model(57);
        const QString statePath = parser.isSet(state)
                                      ? QFileInfo(parser.value(state)).absoluteFilePath()
                                      : defaultStatePath(modelNumber);
        args << QStringLiteral("model=%1").arg(modelNumber)
             << QStringLiteral("state=") + escaped(statePath);
        if (parser.isSet(latency))
            args << QStringLiteral("latency_ms=") + parser.value(latency);
    }
    if (parser.isSet(driverArgs))
        args << parser.value(driverArgs);
    EcrDispatch* object = create(args.join(QLatin1Char(';')).toUtf8().constData());
    if (!object)
        throw UsageError(QStringLiteral("the driver could not be created"));
    EcrDriver reference(object);
    object->lpVtbl->Release(object); // the reference holds its own
    return reference;
}
