/*
 * Carries out the export, import, show, diff and catalogue commands. RunCommand picks one run
 * function by the command's name; that function loads exchange files, opens a driver if it needs
 * one, and passes selections, plans or snapshots between the settings code and the listings. An
 * import keeps a strict order: load and check the file, save a backup, write, and on an EcrError
 * write the backup back. Results go to standard output through PrintOutput. Failures leave as
 * exceptions, so the returned codes only tell "done" from "different".
 */
#include "XchCommands.h"

#include "JsonListing.h"
#include "RegisterComparison.h"
#include "SettingsListing.h"
#include "TerminalProgress.h"
#include "XchCommandLine.h"
#include "core/EcrError.h"
#include "core/RegularFile.h"
#include "settings/ExportSettings.h"
#include "settings/ImportChecks.h"
#include "settings/ImportSettings.h"
#include "settings/SettingNodes.h"
#include "settings/SettingsSelectionModel.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

using namespace ecr;

namespace {

void print(const QString& text) {
    PrintOutput(text);
}

// The titles are gathered without regard to a model, so one found here may still be absent from
// the tree that selectionOf builds for a particular model.
QStringList allGroupTitles() {
    QStringList titles;
    for (const SettingNode& node : wizardSettingNodes())
        titles << node.Title;
    return titles;
}

// Every group, or only the named ones: the choice the selection dialog gives
// when the user checks just those groups.
SettingsSelection selectionOf(const QStringList& groups, int model) {
    SettingsSelection selection;
    selection.everythingSelected = true;
    if (groups.isEmpty())
        return selection;
    SettingsSelectionModel tree(wizardSettingNodes(), !isNoPictureExportModel(model));
    // Unchecking every top row first makes the result depend on the named groups alone, whatever
    // state the tree starts in.
    for (int row = 0; row < tree.rowCount(); ++row)
        tree.setChecked(tree.index(row, 0), false);
    for (const QString& group : groups) {
        const QModelIndex item = tree.find(group, Qt::CaseInsensitive);
        // A known title that this model's tree lacks gets its own message. This test must stay
        // ahead of the general one below, which would report the title as an unknown group.
        if (!item.isValid() && allGroupTitles().contains(group, Qt::CaseInsensitive))
            throw UsageError(QStringLiteral("группа \"%1\" для модели %2 не предлагается")
                                 .arg(group)
                                 .arg(model));
        if (!item.isValid())
            throw UsageError(QStringLiteral("нет группы \"%1\"; группы: %2")
                                 .arg(group, allGroupTitles().join(QStringLiteral(", "))));
        tree.setChecked(item, true);
    }
    return tree.selection();
}

// Needs no model, so a misspelt name is refused before the driver is opened. A group that exists
// but is not offered for the model passes here and is caught later by selectionOf.
void checkGroupNames(const QStringList& groups) {
    for (const QString& group : groups) {
        if (!allGroupTitles().contains(group, Qt::CaseInsensitive))
            throw UsageError(QStringLiteral("нет группы \"%1\"; группы: %2")
                                 .arg(group, allGroupTitles().join(QStringLiteral(", "))));
    }
}

int runExport(const XchCommandLine& line) {
    checkGroupNames(line.groups());
    const EcrDriver driver = line.openDriver();
    // The tree depends on the register's model, so the selection can only be made once the driver
    // is open. It still comes before the writing, so a refused group leaves no export begun.
    const SettingsSelection selection = selectionOf(line.groups(), driver.getInt("Model"));
    TerminalProgress progress;
    writeSettingsFile(driver, line.files[0], selection, progress);
    progress.finish();
    return ExitDone;
}

// The pages and labels that name a setting in a message, from the catalogue
// of model (made only when a message needs it).
SettingNamer namerFor(int model) {
    // The returned function and its copies share this one slot: the first call fills it with the
    // catalogue's names, later calls reuse them. The pointer also lets a lambda that is not
    // mutable do the filling.
    auto names = std::make_shared<std::optional<SettingNames>>();
    return [names, model](bool caption, int purpose) {
        if (!*names)
            names->emplace(model);
        // One purpose may match several entries; they are joined as "page", "label"; "page",
        // "label". No match gives an empty string.
        QStringList found;
        for (const CatalogueEntry* entry :
             (*names)->find(caption ? SettingSelector::Caption : SettingSelector::Value, purpose))
            found << QStringLiteral("\"%1\", \"%2\"").arg(entry->page, entry->label);
        return found.join(QStringLiteral("; "));
    };
}

// Saves what the register holds of the settings plan touches, so that a
// refused import can be undone.
void saveBackup(const EcrDriver& driver, const ImportPlan& plan, const QString& path) {
    try {
        TerminalProgress progress;
        writeSettingsFile(driver, path, SelectionReading(plan), progress);
        progress.finish();
    } catch (const EcrError& error) {
        // The import writes its plan only after this function returns, so the message can say that
        // it has not started. The cause follows on its own line.
        throw EcrError(QStringLiteral("Импорт не начат: не удалось сохранить настройки ККТ до "
                                      "импорта.\n") +
                       error.message());
    }
}

// Writes the backup back after a refused import; the text says how that went.
QString restoreBackup(const EcrDriver& driver, const QString& path) {
    // An EcrError becomes part of the returned text instead of being raised: the caller is already
    // building the error of the failed import, and a second exception would replace that reason.
    // The text names the copy in either case.
    try {
        const SettingsFile backup = loadSettingsFile(path);
        TerminalProgress progress;
        writeImportPlan(driver, backup.plan, progress);
        progress.finish();
        return QStringLiteral("Настройки ККТ восстановлены, как были до импорта (копия: %1).")
            .arg(shownFileName(path));
    } catch (const EcrError& error) {
        return QStringLiteral("Восстановить настройки ККТ не удалось: %1\nКопия настроек до "
                              "импорта: %2")
            .arg(error.message(), shownFileName(path));
    }
}

// The --model option wins, then the model in the file, then 57. A negative file.model counts as
// none: without the option, 56 in the file gives 56, and -1 gives 57.
int namesModel(const XchCommandLine& line, const SettingsFile& file) {
    return line.model(file.model >= 0 ? file.model : 57);
}

// The settings that differ, as a table or as JSON: 0 when none do, 1 else.
int printDifferences(const XchCommandLine& line, const SettingsSnapshot& a,
                     const SettingsSnapshot& b, const SettingNames& names, const ListingSide& aSide,
                     const ListingSide& bSide) {
    const auto title = [](const ListingSide& side) {
        return side.isRegister ? QStringLiteral("ККТ") : side.name;
    };
    // Built for JSON output too, because the exit code is taken from whether this table is empty.
    // Without differences the table form prints nothing, while JSON is still printed.
    const TextTable table = DiffTable(a, b, names, title(aSide), title(bSide));
    if (line.json())
        print(QString::fromUtf8(DiffJson(a, b, names, aSide, bSide)));
    else if (!table.isEmpty())
        print(table.text());
    return table.isEmpty() ? ExitDone : ExitFailed;
}

// What an import of the file would change, writing nothing; answered as diff
// answers, with the settings named by the connected register's model.
int runImportCheck(const XchCommandLine& line) {
    const ImportChanges changes = ValidateFileThenComputeChanges(line, line.files[0]);
    // The file's values go on the left and the register's on the right, the same sides as in
    // runDiff against the register.
    return printDifferences(line, changes.wanted, changes.current, SettingNames(changes.model),
                            {changes.file.name}, {QStringLiteral("register"), true});
}

int runImport(const XchCommandLine& line) {
    if (line.checkOnly())
        return runImportCheck(line);
    // Loading, opening, checking and backing up all precede the first write of the plan; an
    // exception from any of them leaves before that write.
    const SettingsFile file = loadSettingsFile(line.files[0]);
    const EcrDriver driver = line.openDriver();
    const int model = driver.getInt("Model");
    CheckFileForRegister(driver, file, model);
    const QString backup = line.backupPath();
    saveBackup(driver, file.plan, backup);
    // Only the writing is covered here, since before it there is nothing to restore. The command
    // fails even when the restore succeeds: the error joins the file's name, the reason and the
    // outcome of restoreBackup.
    try {
        TerminalProgress progress;
        writeImportPlan(driver, file.plan, progress, namerFor(model));
        progress.finish();
    } catch (const EcrError& error) {
        throw EcrError(QStringLiteral("Файл \"%1\" не загружен: ").arg(shownFileName(file.path)) +
                       error.message() + u'\n' + restoreBackup(driver, backup));
    }
    return ExitDone;
}

int runShow(const XchCommandLine& line) {
    const SettingsFile file = loadSettingsFile(line.files[0]);
    const SettingNames names(namesModel(line, file));
    if (line.json())
        print(QString::fromUtf8(ShowJson(file, names)));
    else
        print(ShowTable(file.plan, names).text());
    return ExitDone;
}

int runDiff(const XchCommandLine& line) {
    const SettingsFile a = loadSettingsFile(line.files[0]);
    SettingsSnapshot left;
    SettingsSnapshot right;
    QString leftTitle = a.name;
    QString rightTitle = QStringLiteral("register"); // its table shows "ККТ"
    if (line.againstRegister()) {
        std::tie(left, right) = CompareWithRegister(line.openDriver(), a);
    } else {
        const SettingsFile b = loadSettingsFile(line.files[1]);
        left = SnapshotOf(a.plan);
        right = SnapshotOf(b.plan);
        rightTitle = b.name;
        // Both titles become the arguments as typed, so shop1/set.xch and shop2/set.xch can be
        // told apart where two columns "set.xch" could not.
        if (leftTitle == rightTitle) // the same name in two folders
            std::tie(leftTitle, rightTitle) = std::pair(line.files[0], line.files[1]);
    }
    // The first file's model names the settings of both sides, even against the register;
    // runImportCheck uses the model that came with its changes instead.
    return printDifferences(line, left, right, SettingNames(namesModel(line, a)), {leftTitle},
                            {rightTitle, line.againstRegister()});
}

// Works without a file or a driver; the model is 57 unless --model names another.
int runCatalogue(const XchCommandLine& line) {
    const int model = line.model(57);
    if (line.json())
        print(QString::fromUtf8(CatalogueJson(model)));
    else
        print(line.markdown() ? CatalogueMarkdown(model) : CatalogueText(model));
    return ExitDone;
}

} // namespace

void PrintOutput(const QString& text) {
    // Cleared so that a value left by some earlier call is not reported as the reason. If the
    // output fails without setting errno, EIO stands in below.
    errno = 0;
    // fputs may only fill the buffer, so the flush is what brings a full disk or a closed pipe to
    // light here.
    if (std::fputs(text.toUtf8().constData(), stdout) >= 0 && std::fflush(stdout) == 0)
        return;
    // Copied at once, because the calls that follow may change errno.
    const int error = errno ? errno : EIO;
    std::clearerr(stdout); // said here; not a second time at the exit
    throw EcrError(QStringLiteral("не удалось вывести результат: %1").arg(systemErrorText(error)));
}

// A name that matches none of the four tests runs the catalogue, so a new command needs its own
// test above the last return.
int RunCommand(const XchCommandLine& line) {
    if (line.command == QLatin1String("export"))
        return runExport(line);
    if (line.command == QLatin1String("import"))
        return runImport(line);
    if (line.command == QLatin1String("show"))
        return runShow(line);
    if (line.command == QLatin1String("diff"))
        return runDiff(line);
    return runCatalogue(line);
}
