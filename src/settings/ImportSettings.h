#pragma once

#include "core/EcrDriver.h"

#include <QString>

#include <functional>

namespace ecr {

class ExchangeProgress;
struct ImportPlan;

// Names a setting for a message: the page and label that show a value
// purpose (caption false) or a caption purpose; empty when no page shows it.
using SettingNamer = std::function<QString(bool caption, int purpose)>;
// A check of a whole plan before anything is written; raises EcrError.
using PlanCheck = std::function<void(const ImportPlan& plan)>;

// Checks plan against the connected register without writing anything:
// every picture must fit the register's print line (PixelLineLength). Raises
// EcrError naming the file's line otherwise, or the device error.
void checkImportPlan(const EcrDriver& driver, const ImportPlan& plan);

// Writes what a settings exchange file holds into the connected register, in
// file order: every value, then every caption, then the pictures (the
// register's picture array is cleared first). Settings the register does not
// have or does not take are skipped; any other answer stops the import with
// the driver's description, followed by the refused setting (named by namer
// when given, and its line in the file) and what was written before it,
// which stays written.
void writeImportPlan(const EcrDriver& driver, const ImportPlan& plan, ExchangeProgress& progress,
                     const SettingNamer& namer = {});

} // namespace ecr
