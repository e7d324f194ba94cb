#pragma once

#include "core/EcrDriver.h"
#include "settings/ImportSettings.h"
#include "settings/SettingNodes.h"

#include <span>

class QWidget;

namespace ecr {

// Export and import as the settings window runs them: through its dialogs,
// with the progress window.

// The selection dialog over nodes, the save dialog, then the file. False when
// the user cancelled a dialog (nothing more happens then).
bool exportSettings(const EcrDriver& driver, std::span<const SettingNode> nodes,
                    QWidget* parent = nullptr);

// The open dialog, then the file. False when the user cancelled the dialog;
// true when the file was processed to the end. A file that is not a settings
// exchange file (loadSettingsFile), whose pictures the register cannot hold,
// or that check refuses, is refused with its name before anything is written.
bool importSettings(const EcrDriver& driver, QWidget* parent = nullptr,
                    const SettingNamer& namer = {}, const PlanCheck& check = {});

} // namespace ecr
