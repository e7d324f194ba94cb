/*
 * Finds how a settings file differs from the connected register. The register's side is made by
 * exporting only the settings the file names to a temporary file and loading that with the same
 * loader, so both sides are snapshots of the same form. ValidateFileThenComputeChanges runs the
 * checks before this export, and an error in them ends the work before the settings are read out.
 */
#include "RegisterComparison.h"

#include "CatalogueText.h"
#include "TerminalProgress.h"
#include "XchCommandLine.h"
#include "core/EcrError.h"
#include "core/RegularFile.h"
#include "settings/ExportSettings.h"
#include "settings/ImportChecks.h"
#include "settings/ImportSettings.h"
#include "settings/SettingNodes.h"

#include <QTemporaryDir>

using namespace ecr;

// Each kind of purpose is split over two sets, 0 to 255 and from 256 up, the second counted from
// its start: value purpose 300, if within the export's range, sets bit 44 of the high set. Numbers
// outside the range are left out.
SettingsSelection SelectionReading(const ImportPlan& plan) {
    SettingsSelection selection;
    for (const auto& [purpose, value] : plan.values) {
        if (purpose >= 0 && purpose < 256)
            selection.valuePurposes.set(purpose);
        else if (purpose >= 256 && purpose <= LastExportValuePurpose)
            selection.valuePurposesHigh.set(purpose - 256);
    }
    for (const auto& [purpose, text] : plan.captions) {
        if (purpose >= 0 && purpose < 256)
            selection.captionPurposes.set(purpose);
        else if (purpose >= 256 && purpose <= LastExportCaptionPurpose)
            selection.captionPurposesHigh.set(purpose - 256);
    }
    // Pictures are read from the register only when the file brings some.
    selection.special.set(SpecialPictures, !plan.pictureRecords.isEmpty());
    return selection;
}

std::pair<SettingsSnapshot, SettingsSnapshot> CompareWithRegister(const EcrDriver& driver,
                                                                  const SettingsFile& file) {
    // Removes the folder and the export in it on leaving the function, also by an exception; the
    // export is loaded before that, in the return statement.
    const QTemporaryDir dir;
    if (!dir.isValid())
        throw EcrError(QStringLiteral("нет временной папки для чтения настроек ККТ: %1")
                           .arg(dir.errorString()));
    const QString path = dir.filePath(QStringLiteral("register.xch"));
    {
        TerminalProgress progress;
        writeSettingsFile(driver, path, SelectionReading(file.plan), progress);
        progress.finish();
    }
    SettingsSnapshot fileSide = SnapshotOf(file.plan);
    // Drops what SelectionReading could not ask for; otherwise such purposes would always look
    // missing from the register.
    fileSide.values.removeIf(
        [](const auto& it) { return it.key() < 0 || it.key() > LastExportValuePurpose; });
    fileSide.captions.removeIf(
        [](const auto& it) { return it.key() < 0 || it.key() > LastExportCaptionPurpose; });
    // The file's side comes first; the caller unpacks the pair as wanted, current.
    return {fileSide, SnapshotOf(loadSettingsFile(path).plan)};
}

void CheckFileForRegister(const EcrDriver& driver, const SettingsFile& file, int model) {
    try {
        checkPlanAgainstCatalogue(file.plan, model, BuiltSettingsCatalogue(model));
        checkImportPlan(driver, file.plan);
    } catch (const EcrError& error) {
        // Puts the file's name before the message of whichever check failed.
        throw EcrError(
            QStringLiteral("Файл \"%1\", %2").arg(shownFileName(file.path), error.message()));
    }
}

ImportChanges ValidateFileThenComputeChanges(const XchCommandLine& line, const QString& path) {
    SettingsFile file = loadSettingsFile(path);
    const EcrDriver driver = line.openDriver();
    const int model = driver.getInt("Model");
    CheckFileForRegister(driver, file, model);
    auto [wanted, current] = CompareWithRegister(driver, file);
    return {std::move(file), model, std::move(wanted), std::move(current)};
}
