/*
 * Runs export and import as chains of steps in which a cancelled dialog returns false before the
 * settings file or the register is written. Import loads the whole plan and has it checked before
 * the progress window is created and writing begins.
 */
#include "exchange/ExchangeDialogs.h"

#include "core/EcrError.h"
#include "core/RegularFile.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/SettingsSelectionDialog.h"
#include "settings/ExchangeFile.h"
#include "settings/ExportSettings.h"

namespace ecr {

bool exportSettings(const EcrDriver& driver, std::span<const SettingNode> nodes, QWidget* parent) {
    const bool offerPictures = !isNoPictureExportModel(driver.getInt("Model"));
    SettingsSelection selection;
    if (!selectSettings(nodes, offerPictures, selection, parent))
        return false;
    const QString fileName = chooseExchangeFile(ExchangeFileDialog::Save, parent);
    if (fileName.isEmpty())
        return false;
    ExchangeProgressWindow progress;
    writeSettingsFile(driver, fileName, selection, progress);
    return true;
}

bool importSettings(const EcrDriver& driver, QWidget* parent, const SettingNamer& namer,
                    const PlanCheck& check) {
    const QString fileName = chooseExchangeFile(ExchangeFileDialog::Open, parent);
    if (fileName.isEmpty())
        return false;
    // Outside the try, so a loading error passes on with its own message.
    const SettingsFile file = loadSettingsFile(fileName);
    try {
        // The caller's check is optional and runs first, so its refusal takes precedence over that
        // of checkImportPlan.
        if (check)
            check(file.plan);
        checkImportPlan(driver, file.plan);
    } catch (const EcrError& error) {
        throw EcrError(
            QStringLiteral("Файл \"%1\", %2").arg(shownFileName(fileName), error.message()));
    }
    ExchangeProgressWindow progress;
    // Also outside the try: errors raised while writing do not get the file name added here.
    writeImportPlan(driver, file.plan, progress, namer);
    return true;
}

} // namespace ecr
