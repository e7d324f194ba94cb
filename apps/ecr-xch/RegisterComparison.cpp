#include "RegisterComparison.h"

#include "TerminalProgress.h"
#include "XchCommandLine.h"
#include "exchange/ExportSettings.h"
#include "exchange/SettingNodes.h"
#include "platform/EcrError.h"

#include <QTemporaryDir>

namespace {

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

} // namespace

std::pair<SettingsSnapshot, SettingsSnapshot> CompareWithRegister(const EcrDriver& driver,
                                                                  const SettingsFile& file) {
    const QTemporaryDir dir;
    if (!dir.isValid())
        throw EcrError(QStringLiteral("no temporary folder for reading the register: %1")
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

ImportChanges ValidateFileThenComputeChanges(const XchCommandLine& line, const QString& path) {
    // The checks the import makes before it writes: a settings file whose
    // keys and values all convert.
    SettingsFile file = LoadSettingsFile(path);
    const EcrDriver driver = line.openDriver();
    auto [wanted, current] = CompareWithRegister(driver, file);
    return {std::move(file), std::move(wanted), std::move(current)};
}
