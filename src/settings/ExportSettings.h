#pragma once

#include "core/EcrDriver.h"
#include "settings/SettingNodes.h"

#include <QString>

namespace ecr {

class ExchangeProgress;

// Writes the connected register's settings that selection names into a
// settings exchange file: the ECR header, the values, the captions and the
// pictures, in 651 progress steps. The file is written whole when the export
// succeeded (a temporary file renamed over it); a device error, a full disk
// or a kill leave whatever was at fileName as it was. A target that is not a
// regular file or a new name, cannot be written, or is held by a running
// program (a register's state file) is refused before the driver is asked.
void writeSettingsFile(const EcrDriver& driver, const QString& fileName,
                       const SettingsSelection& selection, ExchangeProgress& progress);

} // namespace ecr
