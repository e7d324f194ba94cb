#pragma once

#include "driver/EcrDriver.h"
#include "exchange/SettingNodes.h"

#include <QString>

#include <span>

class ExchangeProgress;
class QWidget;

// Writes the connected register's settings that selection names into a new
// settings exchange file: an older file of that name is deleted first; then
// the ECR header, the values, the captions and the pictures, in 651 progress
// steps. A device error stops the export with the driver's description and
// leaves the file with what was written so far.
void WriteSettingsFile(const EcrDriver& driver, const QString& fileName,
                       const TSettingsSelection& selection, ExchangeProgress& progress);

// The settings window's export: the selection dialog over nodes, the save
// dialog, then the file with the progress window. False when the user
// cancelled a dialog (nothing more happens then).
bool ExportSettings(const EcrDriver& driver, std::span<const RSettingNode> nodes,
                    QWidget* parent = nullptr);
