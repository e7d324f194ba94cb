#include "exchange/ExchangeDialogs.h"

#include "core/EcrError.h"
#include "core/RegularFile.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/Wizard_SelectSettings.h"
#include "settings/ExchangeFile.h"
#include "settings/ExportSettings.h"

bool ExportSettings(const EcrDriver& driver, std::span<const RSettingNode> nodes, QWidget* parent) {
    const bool offerPictures = !IsNoPictureExportModel(driver.getInt("Model"));
    TSettingsSelection selection;
    if (!SelectSettings(nodes, offerPictures, selection, parent))
        return false;
    const QString fileName = ChooseExchangeFile(ExchangeFileDialog::Save, parent);
    if (fileName.isEmpty())
        return false;
    ExchangeProgressWindow progress;
    WriteSettingsFile(driver, fileName, selection, progress);
    return true;
}

bool ImportSettings(const EcrDriver& driver, QWidget* parent, const SettingNamer& namer,
                    const PlanCheck& check) {
    const QString fileName = ChooseExchangeFile(ExchangeFileDialog::Open, parent);
    if (fileName.isEmpty())
        return false;
    const SettingsFile file = LoadSettingsFile(fileName);
    try {
        if (check)
            check(file.plan);
        CheckImportPlan(driver, file.plan);
    } catch (const EcrError& error) {
        throw EcrError(
            QStringLiteral("Файл \"%1\", %2").arg(ShownFileName(fileName), error.message()));
    }
    ExchangeProgressWindow progress;
    WriteImportPlan(driver, file.plan, progress, namer);
    return true;
}
