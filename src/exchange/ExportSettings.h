#pragma once

#include "driver/EcrDriver.h"
#include "exchange/SettingNodes.h"

#include <QString>

#include <span>

class ExchangeProgress;
class QWidget;

// Writes the connected register's settings that selection names into a
// settings exchange file: the ECR header, the values, the captions and the
// pictures, in 651 progress steps. The file is written whole when the export
// succeeded (a temporary file renamed over it); a device error, a full disk
// or a kill leave whatever was at fileName as it was. A target that is not a
// regular file or a new name, cannot be written, or is held by a running
// program (a register's state file) is refused before the driver is asked.
void WriteSettingsFile(const EcrDriver& driver, const QString& fileName,
                       const TSettingsSelection& selection, ExchangeProgress& progress);

// The settings window's export: the selection dialog over nodes, the save
// dialog, then the file with the progress window. False when the user
// cancelled a dialog (nothing more happens then).
bool ExportSettings(const EcrDriver& driver, std::span<const RSettingNode> nodes,
                    QWidget* parent = nullptr);
