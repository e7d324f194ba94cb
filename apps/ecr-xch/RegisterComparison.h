#pragma once

#include "SettingsListing.h"
#include "driver/EcrDriver.h"

#include <utility>

class XchCommandLine;

// What the register holds of the settings a file holds: the file's side and
// the register's, read by an export of just those purposes (and the pictures
// when the file has any). Purposes outside the export's ranges are left out
// of both sides, as the register cannot be asked for them.
std::pair<SettingsSnapshot, SettingsSnapshot> CompareWithRegister(const EcrDriver& driver,
                                                                  const SettingsFile& file);

// import --check: the file validated against the register the command line
// names, as the import validates it before it writes anything, and what the
// import would then change: the file's side and the register's side of every
// setting the file holds. Raises EcrError naming the file, or the driver's
// description, as the import would.
struct ImportChanges {
    SettingsFile file;
    SettingsSnapshot wanted;  // what the file would write
    SettingsSnapshot current; // what the register holds now
};
ImportChanges ValidateFileThenComputeChanges(const XchCommandLine& line, const QString& path);
