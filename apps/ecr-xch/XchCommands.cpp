#include "XchCommands.h"

#include "SettingsListing.h"
#include "TerminalProgress.h"
#include "XchCommandLine.h"
#include "exchange/ExportSettings.h"
#include "exchange/ImportSettings.h"
#include "exchange/SettingNodes.h"
#include "exchange/Wizard_SelectSettings.h"
#include "host/ImportChecks.h"
#include "host/framework/ZemControlsUtils.h"
#include "platform/EcrError.h"
#include "platform/RegularFile.h"

#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

void print(const QString& text) {
    PrintOutput(text);
}

// The groups the selection dialog offers for model, as its tree; the caller
// owns the top-level items through the returned holder.
struct SettingsTree {
    explicit SettingsTree(int model)
        : items(BuildSettingsTree(WizardSettingNodes(), !IsNoPictureExportModel(model))) {}
    ~SettingsTree() {
        QList<QTreeWidgetItem*> roots; // each takes its children with it
        for (QTreeWidgetItem* item : std::as_const(items)) {
            if (!item->parent())
                roots << item;
        }
        qDeleteAll(roots);
    }
    QTreeWidgetItem* find(const QString& title) const {
        for (QTreeWidgetItem* item : items) {
            if (item->text(0).compare(title, Qt::CaseInsensitive) == 0)
                return item;
        }
        return nullptr;
    }
    QList<QTreeWidgetItem*> items;
};

QStringList allGroupTitles() {
    QStringList titles;
    for (const RSettingNode& node : WizardSettingNodes())
        titles << node.Title;
    return titles;
}

// Every group, or only the named ones: the choice the selection dialog gives
// when the user checks just those groups.
TSettingsSelection selectionOf(const QStringList& groups, int model) {
    TSettingsSelection selection;
    selection.EverythingSelected = true;
    if (groups.isEmpty())
        return selection;
    SettingsTree tree(model);
    for (QTreeWidgetItem* item : std::as_const(tree.items)) {
        if (!item->parent())
            SetSubtreeState(StateUnchecked, item);
    }
    for (const QString& group : groups) {
        QTreeWidgetItem* item = tree.find(group);
        if (!item && allGroupTitles().contains(group, Qt::CaseInsensitive))
            throw UsageError(QStringLiteral("группа \"%1\" для модели %2 не предлагается")
                                 .arg(group)
                                 .arg(model));
        if (!item)
            throw UsageError(QStringLiteral("нет группы \"%1\"; группы: %2")
                                 .arg(group, allGroupTitles().join(QStringLiteral(", "))));
        SetSubtreeState(StateChecked, item);
        UpdateParentStates(item->parent());
    }
    return FoldSelection(WizardSettingNodes(), tree.items);
}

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
    const TSettingsSelection selection = selectionOf(line.groups(), driver.getInt("Model"));
    TerminalProgress progress;
    WriteSettingsFile(driver, line.files[0], selection, progress);
    progress.finish();
    return ExitDone;
}

// The purposes of plan that an export can read, as a selection of them.
TSettingsSelection selectionReading(const TImportPlan& plan) {
    TSettingsSelection selection;
    for (const auto& [purpose, value] : plan.values) {
        if (purpose >= 0 && purpose < 256)
            selection.ValuePurposes.set(purpose);
        else if (purpose >= 256 && purpose <= LastExportValuePurpose)
            selection.ValuePurposesHigh.set(purpose - 256);
    }
    for (const auto& [purpose, text] : plan.captions) {
        if (purpose >= 0 && purpose < 256)
            selection.CaptionPurposes.set(purpose);
        else if (purpose >= 256 && purpose <= LastExportCaptionPurpose)
            selection.CaptionPurposesHigh.set(purpose - 256);
    }
    selection.Special.set(SpecialPictures, !plan.pictureRecords.isEmpty());
    return selection;
}

// The pages and labels that name a setting in a message, from the catalogue
// of model (made only when a message needs it).
SettingNamer namerFor(int model) {
    auto names = std::make_shared<std::optional<SettingNames>>();
    return [names, model](bool caption, int purpose) {
        if (!*names)
            names->emplace(model);
        QStringList found;
        for (const CatalogueEntry* entry :
             (*names)->find(caption ? SettingSelector::Caption : SettingSelector::Value, purpose))
            found << QStringLiteral("\"%1\", \"%2\"").arg(entry->page, entry->label);
        return found.join(QStringLiteral("; "));
    };
}

// Saves what the register holds of the settings plan touches, so that a
// refused import can be undone.
void saveBackup(const EcrDriver& driver, const TImportPlan& plan, const QString& path) {
    try {
        TerminalProgress progress;
        WriteSettingsFile(driver, path, selectionReading(plan), progress);
        progress.finish();
    } catch (const EcrError& error) {
        throw EcrError(QStringLiteral("Импорт не начат: не удалось сохранить настройки ККТ до "
                                      "импорта.\n") +
                       error.message());
    }
}

// Writes the backup back after a refused import; the text says how that went.
QString restoreBackup(const EcrDriver& driver, const QString& path) {
    try {
        const SettingsFile backup = LoadSettingsFile(path);
        TerminalProgress progress;
        WriteImportPlan(driver, backup.plan, progress);
        progress.finish();
        return QStringLiteral("Настройки ККТ восстановлены, как были до импорта (копия: %1).")
            .arg(ShownFileName(path));
    } catch (const EcrError& error) {
        return QStringLiteral("Восстановить настройки ККТ не удалось: %1\nКопия настроек до "
                              "импорта: %2")
            .arg(error.message(), ShownFileName(path));
    }
}

int runImport(const XchCommandLine& line) {
    const SettingsFile file = LoadSettingsFile(line.files[0]);
    const EcrDriver driver = line.openDriver();
    const int model = driver.getInt("Model");
    try {
        CheckPlanAgainstCatalogue(file.plan, model);
        CheckImportPlan(driver, file.plan);
    } catch (const EcrError& error) {
        throw EcrError(
            QStringLiteral("Файл \"%1\", %2").arg(ShownFileName(file.path), error.message()));
    }
    const QString backup = line.backupPath();
    saveBackup(driver, file.plan, backup);
    try {
        TerminalProgress progress;
        WriteImportPlan(driver, file.plan, progress, namerFor(model));
        progress.finish();
    } catch (const EcrError& error) {
        throw EcrError(QStringLiteral("Файл \"%1\" не загружен: ").arg(ShownFileName(file.path)) +
                       error.message() + u'\n' + restoreBackup(driver, backup));
    }
    return ExitDone;
}

int namesModel(const XchCommandLine& line, const SettingsFile& file) {
    return line.model(file.model >= 0 ? file.model : 57);
}

int runShow(const XchCommandLine& line) {
    const SettingsFile file = LoadSettingsFile(line.files[0]);
    print(ShowTable(file.plan, SettingNames(namesModel(line, file))).text());
    return ExitDone;
}

// What the register holds of the settings the file holds: an export of just
// those, read back. Purposes outside the export's ranges are left out of the
// comparison on both sides.
std::pair<SettingsSnapshot, SettingsSnapshot> againstRegister(const XchCommandLine& line,
                                                              const SettingsFile& file) {
    const EcrDriver driver = line.openDriver();
    const QTemporaryDir dir;
    if (!dir.isValid())
        throw EcrError(QStringLiteral("нет временной папки для чтения настроек ККТ: %1")
                           .arg(dir.errorString()));
    const QString path = dir.filePath(QStringLiteral("register.xch"));
    {
        TerminalProgress progress;
        WriteSettingsFile(driver, path, selectionReading(file.plan), progress);
        progress.finish();
    }
    SettingsSnapshot fileSide = SnapshotOf(file.plan);
    fileSide.values.removeIf(
        [](const auto& it) { return it.key() < 0 || it.key() > LastExportValuePurpose; });
    fileSide.captions.removeIf(
        [](const auto& it) { return it.key() < 0 || it.key() > LastExportCaptionPurpose; });
    return {fileSide, SnapshotOf(LoadSettingsFile(path).plan)};
}

int runDiff(const XchCommandLine& line) {
    const SettingsFile a = LoadSettingsFile(line.files[0]);
    SettingsSnapshot left;
    SettingsSnapshot right;
    QString leftTitle = a.name;
    QString rightTitle = QStringLiteral("ККТ");
    if (line.againstRegister()) {
        std::tie(left, right) = againstRegister(line, a);
    } else {
        const SettingsFile b = LoadSettingsFile(line.files[1]);
        left = SnapshotOf(a.plan);
        right = SnapshotOf(b.plan);
        rightTitle = b.name;
        if (leftTitle == rightTitle) // the same name in two folders
            std::tie(leftTitle, rightTitle) = std::pair(line.files[0], line.files[1]);
    }
    const TextTable table =
        DiffTable(left, right, SettingNames(namesModel(line, a)), leftTitle, rightTitle);
    if (table.isEmpty())
        return ExitDone;
    print(table.text());
    return ExitFailed;
}

int runCatalogue(const XchCommandLine& line) {
    const int model = line.model(57);
    print(line.markdown() ? CatalogueMarkdown(model) : CatalogueText(model));
    return ExitDone;
}

} // namespace

void PrintOutput(const QString& text) {
    errno = 0;
    if (std::fputs(text.toUtf8().constData(), stdout) >= 0 && std::fflush(stdout) == 0)
        return;
    const int error = errno ? errno : EIO;
    std::clearerr(stdout); // said here; not a second time at the exit
    throw EcrError(QStringLiteral("не удалось вывести результат: %1").arg(SystemErrorText(error)));
}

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
