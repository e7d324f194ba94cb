#pragma once

#include "SettingsListing.h"
#include "core/EcrDriver.h"
#include "settings/SettingNodes.h"

#include <utility>

using namespace ecr;

class XchCommandLine;

// The purposes of plan that an export can read, and the pictures when plan
// has any: what an export must read to hold what an import of plan changes.
SettingsSelection SelectionReading(const ImportPlan& plan);

// What the register holds of the settings a file holds: the file's side and
// the register's, read by an export of just those purposes (and the pictures
// when the file has any). Purposes outside the export's ranges are left out
// of both sides, as the register cannot be asked for them.
std::pair<SettingsSnapshot, SettingsSnapshot> CompareWithRegister(const EcrDriver& driver,
                                                                  const SettingsFile& file);

// The checks the import makes before it writes anything: the file's values
// against the lists the pages of the register's model offer, then its
// pictures against the connected register. Raises EcrError beginning with the
// file's name and naming the setting and its line.
void CheckFileForRegister(const EcrDriver& driver, const SettingsFile& file, int model);

// import --check: the file read and checked against the register the command
// line names exactly as the import checks it before it writes anything, and
// what the import would then change: the file's side and the register's side
// of every setting the file holds. Raises EcrError as the import would.
struct ImportChanges {
    SettingsFile file;
    int model = 0;            // the connected register's
    SettingsSnapshot wanted;  // what the file would write
    SettingsSnapshot current; // what the register holds now
};
ImportChanges ValidateFileThenComputeChanges(const XchCommandLine& line, const QString& path);
