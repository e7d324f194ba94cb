/*
 * Parses and checks the tool's arguments, then turns them into file paths and an open register
 * driver. parse() comes first: it stores the command and its file names and refuses bad
 * combinations before any driver is loaded. The path and driver methods read the parser's options
 * again when called, so they depend on that parse. Without a plugin the driver is the built-in
 * emulator with a state file; with one there is no state path, which also moves the default
 * backup. Mistakes in the command line and drivers that cannot be opened are both raised as
 * UsageError.
 */
#include "XchCommandLine.h"

#include "ecrwizard/ecr_dispatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <dlfcn.h>

namespace {

// The whole help, each line under 80 columns.
const char* const Help = R"(Использование: ecr-xch КОМАНДА [ФАЙЛ]... [ПАРАМЕТРЫ]

Выгружает настройки ККТ в файл настроек (*.xch) и загружает их из файла
через драйвер ККТ (по умолчанию встроенный эмулятор ККТ), показывает и
сравнивает файлы настроек.

Команды:
  export ФАЙЛ [--only ГРУППА]...
        Записывает настройки ККТ в ФАЙЛ: все группы или только названные
        (названия групп окна выбора настроек: "Налоги", "Картинки"...).
        Прежний файл заменяется, только когда выгрузка удалась.
  import ФАЙЛ [--backup КОПИЯ]
        Записывает в ККТ настройки из ФАЙЛА. Перед записью сохраняет
        затрагиваемые настройки ККТ в КОПИЮ и, если ККТ откажет, записывает
        их обратно.
  import ФАЙЛ --check
        Проверяет ФАЙЛ, как импорт перед записью, и показывает, что импорт
        изменил бы в ККТ; ничего не записывает.
  show ФАЙЛ
        Настройки файла: вкладка, подпись, номер, значение.
  diff A B
        Настройки, которые в двух файлах различаются.
  diff A --register
        Настройки файла A, которые в ККТ иные.
  catalogue [--markdown]
        Все настройки окна: вкладка, подпись, номер, вид (--model N для
        другой модели).
  show, diff, catalogue и import --check с --json выводят один документ
  JSON (его схема: docs/ecr-xch.schema.json).

Параметры:
  --model N             Модель эмулируемой ККТ (по умолчанию 57); для show,
                        diff и catalogue модель, по вкладкам которой
                        называются настройки.
  --state ФАЙЛ          Файл состояния эмулятора (по умолчанию тот же, что
                        у ecr-wizard).
  --latency-ms N        Время каждого вызова эмулятора, мс.
  --driver ДРАЙВЕР.so   Драйвер вместо эмулятора.
  --driver-args АРГ     Параметры драйвера (ключ=значение;...).
  --only ГРУППА         export: только эта группа (можно несколько раз).
  --backup КОПИЯ        import: куда сохранить настройки до импорта (по
                        умолчанию рядом с файлом состояния эмулятора, иначе
                        в папке данных ecr-wizard).
  --register            diff: сравнить файл с ККТ.
  --markdown            catalogue: в виде справочника Markdown.
  --json                show, diff, catalogue, import --check: один
                        документ JSON вместо таблицы.
  --check               import: только проверить файл и показать, что
                        изменится, ничего не записывая.
  -h, --help            Эта справка.
  --version             Версия программы.

Коды выхода: 0 готово, 1 ошибка, 2 ошибка в командной строке или драйвер
недоступен; у diff и import --check: 0 одинаковы (нечего менять),
1 различаются, 2 ошибка.
)";

// The register the host program ecr-wizard works on, so that both see the
// same emulated register: one state file per model.
QString defaultStatePath(int model) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/ecr-wizard");
    // The folder is made here because the path may be used before anything else has created it;
    // mkpath also succeeds when the folder exists. Asking for the default path therefore touches
    // the disk.
    QDir().mkpath(dir);
    return dir + QStringLiteral("/emulator-state-%1.json").arg(model);
}

// A value of the driver's "key=value;..." arguments: a backslash before ';'
// or '\' takes it literally.
QString escaped(QString value) {
    // Backslashes must be doubled first: in the other order the backslash put before a ';' would
    // itself be doubled and the ';' would again end the value. For example, a;b\c becomes a\;b\\c.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char(';'), QLatin1String("\\;"));
    return value;
}

EcrDriverCreateFn loadPlugin(const QString& path) {
    // RTLD_NOW resolves the plugin's functions at once, so one that lacks a symbol fails here with
    // a message instead of in the middle of an exchange. The library is left loaded because the
    // returned function, and the code of the driver it makes, live in it.
    void* plugin = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    if (!plugin)
        throw UsageError(QStringLiteral("не удалось загрузить драйвер: %1")
                             .arg(QString::fromLocal8Bit(dlerror())));
    auto create = reinterpret_cast<EcrDriverCreateFn>(dlsym(plugin, "ecr_driver_create"));
    if (!create)
        throw UsageError(
            QStringLiteral("%1 не является драйвером: в нём нет ecr_driver_create").arg(path));
    return create;
}

// A command and the number of file names it takes; checkCommand() makes the one exception, for
// diff --register.
struct CommandShape {
    const char* name;
    int files;
};

constexpr CommandShape Shapes[] = {
    {"export", 1}, {"import", 1}, {"show", 1}, {"diff", 2}, {"catalogue", 0},
};

} // namespace

// The descriptions are empty because the help is the hand-written text above, not one the parser
// generates. An option constructed with a third argument, such as "N", takes a value; the others
// are plain switches. A new option has to be added to the list below as well, or the parser
// reports it as unknown.
XchCommandLine::XchCommandLine()
    : helpOption({QStringLiteral("h"), QStringLiteral("help")}, QString())
    , versionOption(QStringLiteral("version"), QString())
    , modelOption(QStringLiteral("model"), QString(), QStringLiteral("N"))
    , state(QStringLiteral("state"), QString(), QStringLiteral("FILE"))
    , latency(QStringLiteral("latency-ms"), QString(), QStringLiteral("N"))
    , driver(QStringLiteral("driver"), QString(), QStringLiteral("PLUGIN.so"))
    , driverArgs(QStringLiteral("driver-args"), QString(), QStringLiteral("ARGS"))
    , only(QStringLiteral("only"), QString(), QStringLiteral("GROUP"))
    , backupOption(QStringLiteral("backup"), QString(), QStringLiteral("FILE"))
    , registerOption(QStringLiteral("register"), QString())
    , markdownOption(QStringLiteral("markdown"), QString())
    , jsonOption(QStringLiteral("json"), QString())
    , checkOption(QStringLiteral("check"), QString()) {
    parser.addOptions({helpOption, versionOption, modelOption, state, latency, driver, driverArgs,
                       only, backupOption, registerOption, markdownOption, jsonOption,
                       checkOption});
}

QString XchCommandLine::helpText() const {
    return QString::fromUtf8(Help);
}

void XchCommandLine::parse(const QStringList& arguments) {
    // parse() returns false on an error, unlike process(), which would print its own message and
    // end the program; this way the caller gets an exception with a Russian text.
    if (!parser.parse(arguments))
        throw UsageError(parserError());
    // Help and version need no command, so the checks are skipped and the command and files stay
    // as they were. An unknown option is still refused before this point.
    if (wantsHelp() || wantsVersion())
        return;
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw UsageError(QStringLiteral("не указана команда (справка: --help)"));
    command = positional.takeFirst();
    files = positional;
    checkCommand();
}

void XchCommandLine::checkCommand() const {
    const auto shape = std::find_if(std::begin(Shapes), std::end(Shapes),
                                    [&](const CommandShape& s) { return command == s.name; });
    if (shape == std::end(Shapes))
        throw UsageError(
            QStringLiteral("неизвестная команда \"%1\" (справка: --help)").arg(command));
    // With --register the register stands in for the second file, so "diff A --register" takes one
    // name and "diff A B" two.
    const int wanted = command == QLatin1String("diff") && againstRegister() ? 1 : shape->files;
    if (files.size() != wanted)
        throw UsageError(
            QStringLiteral("%1: нужно имён файлов: %2, а указано: %3 (справка: --help)")
                .arg(command)
                .arg(wanted)
                .arg(files.size()));
    checkOptions();
}

void XchCommandLine::checkOptions() const {
    // Raises when an option that belongs to a single command is given with another one.
    const auto refuse = [this](const QCommandLineOption& option, const char* owner) {
        if (parser.isSet(option) && command != QLatin1String(owner))
            throw UsageError(QStringLiteral("--%1 относится только к команде %2")
                                 .arg(option.names().constFirst(), QLatin1String(owner)));
    };
    refuse(only, "export");
    refuse(backupOption, "import");
    refuse(registerOption, "diff");
    refuse(markdownOption, "catalogue");
    refuse(checkOption, "import");
    // JSON is for the commands that only report; import counts as one of them just with --check.
    if (json() && (command == QLatin1String("export") ||
                   (command == QLatin1String("import") && !checkOnly())))
        throw UsageError(QStringLiteral("--json относится только к командам show, diff, "
                                        "catalogue и import --check"));
    if (json() && markdown())
        throw UsageError(QStringLiteral("--json и --markdown вместе не указываются"));
    if (checkOnly() && parser.isSet(backupOption))
        throw UsageError(QStringLiteral("import --check ничего не записывает: --backup "
                                        "здесь не нужен"));
    // Both forms of import open the register, since --check compares the file with it. The
    // --register option can be tested alone here because it has already been refused for commands
    // other than diff.
    const bool usesDriver = command == QLatin1String("export") ||
                            command == QLatin1String("import") || againstRegister();
    if (!usesDriver)
        refuseDriverOptions();
    if (parser.isSet(driver)) {
        // These configure the built-in emulator; a plugin takes --driver-args.
        for (const QCommandLineOption* option : {&modelOption, &state, &latency}) {
            if (parser.isSet(*option))
                throw UsageError(QStringLiteral("--%1 относится к встроенному эмулятору; "
                                                "параметры драйвера задаются в --driver-args")
                                     .arg(option->names().constFirst()));
        }
    }
    // Called only for its check, so the fallback and the result do not matter. It makes a bad
    // number fail during parsing, before a driver is opened.
    model(0); // raises for a --model that is not a number
    if (parser.isSet(latency)) {
        bool ok = false;
        // The order matters: toInt() sets ok before it is read on the right. Text and numbers too
        // large for an int fail by ok, negative ones by the comparison; 0 is accepted.
        if (parser.value(latency).toInt(&ok) < 0 || !ok)
            throw UsageError(QStringLiteral("--latency-ms: нужно число, а не \"%1\"")
                                 .arg(parser.value(latency)));
    }
}

// The commands for which the help gives exit code 1 the meaning "differs" and keeps 2 for errors.
bool XchCommandLine::compares() const {
    return command == QLatin1String("diff") || (command == QLatin1String("import") && checkOnly());
}

void XchCommandLine::refuseDriverOptions() const {
    // --model is left out of this list on purpose: show, diff and catalogue use it to choose the
    // model whose pages name the settings.
    for (const QCommandLineOption* option : {&state, &latency, &driver, &driverArgs}) {
        if (parser.isSet(*option))
            throw UsageError(QStringLiteral("%1 не работает с ККТ: --%2 здесь не нужен")
                                 .arg(command, option->names().constFirst()));
    }
}

// The fallback lets each caller choose what a missing --model means, such as 57 for the emulator.
// A given value has to be a whole number from 0 up, or UsageError is raised.
int XchCommandLine::model(int fallback) const {
    if (!parser.isSet(modelOption))
        return fallback;
    bool ok = false;
    const int value = parser.value(modelOption).toInt(&ok);
    if (!ok || value < 0)
        throw UsageError(
            QStringLiteral("--model: нужно число, а не \"%1\"").arg(parser.value(modelOption)));
    return value;
}

QString XchCommandLine::parserError() const {
    // The parser's own texts are English; the tool speaks Russian.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("неизвестный параметр \"%1\" (справка: --help)")
            .arg(unknown.constFirst());
    return QStringLiteral("ошибка в командной строке: %1 (справка: --help)")
        .arg(parser.errorText());
}

// Empty when a plugin is used, which backupPath() takes as the sign that there is no state file to
// put the backup beside. A path given by --state is made absolute against the current folder.
QString XchCommandLine::statePath() const {
    if (parser.isSet(driver))
        return {};
    return parser.isSet(state) ? QFileInfo(parser.value(state)).absoluteFilePath()
                               : defaultStatePath(model(57));
}

QString XchCommandLine::backupPath() const {
    if (parser.isSet(backupOption))
        return QFileInfo(parser.value(backupOption)).absoluteFilePath();
    const QString beside = statePath();
    // The suffix is added to the whole file name, so the default for model 57 is
    // emulator-state-57.json.before-import.xch and each model keeps its own backup.
    if (!beside.isEmpty())
        return beside + QStringLiteral(".before-import.xch");
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/ecr-wizard");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/driver-before-import.xch");
}

// Builds the argument string and creates the driver. With no options the emulator gets
// "model=57;state=" and the escaped default path; a plugin gets just what --driver-args holds.
EcrDriver XchCommandLine::openDriver() const {
    EcrDriverCreateFn create = ecr_driver_create;
    QStringList args;
    if (parser.isSet(driver)) {
        create = loadPlugin(parser.value(driver));
    } else {
        args << QStringLiteral("model=%1").arg(model(57))
             << QStringLiteral("state=") + escaped(statePath());
        if (parser.isSet(latency))
            args << QStringLiteral("latency_ms=") + parser.value(latency);
    }
    // Appended without escaping, because the text may hold several key=value pairs whose ';' must
    // keep separating them. It is passed to the emulator too, after the tool's own arguments.
    if (parser.isSet(driverArgs))
        args << parser.value(driverArgs);
    EcrDispatch* object = create(args.join(QLatin1Char(';')).toUtf8().constData());
    if (!object)
        throw UsageError(QStringLiteral("драйвер ККТ не создан (причина — в сообщении драйвера "
                                        "выше; его параметры: --driver-args, --state, --model)"));
    // The reference is taken before the release: releasing first could drop the last count and
    // destroy the object.
    EcrDriver reference(object);
    object->lpVtbl->Release(object); // the reference holds its own
    return reference;
}
