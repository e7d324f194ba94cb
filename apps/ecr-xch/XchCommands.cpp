#include "XchCommands.h"

#include "JsonListing.h"
#include "RegisterComparison.h"
#include "SettingsListing.h"
#include "TerminalProgress.h"
#include "XchCommandLine.h"
#include "exchange/ExportSettings.h"
#include "exchange/ImportSettings.h"
#include "exchange/SettingNodes.h"
#include "exchange/Wizard_SelectSettings.h"
#include "host/framework/ZemControlsUtils.h"
#include "platform/EcrError.h"

#include <QTreeWidgetItem>

#include <cstdio>
#include <memory>

namespace {

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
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
            throw UsageError(QStringLiteral("the group \"%1\" is not offered for model %2")
                                 .arg(group)
                                 .arg(model));
        if (!item)
            throw UsageError(QStringLiteral("there is no group \"%1\"; the groups are: %2")
                                 .arg(group, allGroupTitles().join(QStringLiteral(", "))));
        SetSubtreeState(StateChecked, item);
        UpdateParentStates(item->parent());
    }
    return FoldSelection(WizardSettingNodes(), tree.items);
}

void checkGroupNames(const QStringList& groups) {
    for (const QString& group : groups) {
        if (!allGroupTitles().contains(group, Qt::CaseInsensitive))
            throw UsageError(QStringLiteral("there is no group \"%1\"; the groups are: %2")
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

int namesModel(const XchCommandLine& line, const SettingsFile& file) {
    return line.model(file.model >= 0 ? file.model : 57);
}

// The settings that differ, as a table or as JSON: 0 when none do, 1 else.
int printDifferences(const XchCommandLine& line, const SettingsSnapshot& a,
                     const SettingsSnapshot& b, const SettingNames& names, const ListingSide& aSide,
                     const ListingSide& bSide) {
    const TextTable table = DiffTable(a, b, names, aSide.name, bSide.name);
    if (line.json())
        std::fputs(DiffJson(a, b, names, aSide, bSide).constData(), stdout);
    else if (!table.isEmpty())
        print(table.text());
    return table.isEmpty() ? ExitDone : ExitFailed;
}

// What an import of the file would change, writing nothing; answered as diff
// answers.
int runImportCheck(const XchCommandLine& line) {
    const ImportChanges changes = ValidateFileThenComputeChanges(line, line.files[0]);
    return printDifferences(line, changes.wanted, changes.current,
                            SettingNames(namesModel(line, changes.file)), {changes.file.name},
                            {QStringLiteral("register"), true});
}

int runImport(const XchCommandLine& line) {
    if (line.checkOnly())
        return runImportCheck(line);
    const SettingsFile file = LoadSettingsFile(line.files[0]);
    const EcrDriver driver = line.openDriver();
    TerminalProgress progress;
    WriteImportPlan(driver, file.plan, progress);
    progress.finish();
    return ExitDone;
}

int runShow(const XchCommandLine& line) {
    const SettingsFile file = LoadSettingsFile(line.files[0]);
    const SettingNames names(namesModel(line, file));
    if (line.json())
        std::fputs(ShowJson(file, names).constData(), stdout);
    else
        print(ShowTable(file.plan, names).text());
    return ExitDone;
}

int runDiff(const XchCommandLine& line) {
    const SettingsFile a = LoadSettingsFile(line.files[0]);
    SettingsSnapshot left;
    SettingsSnapshot right;
    QString leftTitle = a.name;
    QString rightTitle = QStringLiteral("register");
    if (line.againstRegister()) {
        std::tie(left, right) = CompareWithRegister(line.openDriver(), a);
    } else {
        const SettingsFile b = LoadSettingsFile(line.files[1]);
        left = SnapshotOf(a.plan);
        right = SnapshotOf(b.plan);
        rightTitle = b.name;
        if (leftTitle == rightTitle) // the same name in two folders
            std::tie(leftTitle, rightTitle) = std::pair(line.files[0], line.files[1]);
    }
    return printDifferences(line, left, right, SettingNames(namesModel(line, a)), {leftTitle},
                            {rightTitle, line.againstRegister()});
}

int runCatalogue(const XchCommandLine& line) {
    const int model = line.model(57);
    if (line.json())
        std::fputs(CatalogueJson(model).constData(), stdout);
    else
        print(line.markdown() ? CatalogueMarkdown(model) : CatalogueText(model));
    return ExitDone;
}

} // namespace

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
