#pragma once

#include "driver/EcrDriver.h"

class ExchangeProgress;
class QWidget;
struct TImportPlan;

// Writes what a settings exchange file holds into the connected register, in
// file order: every value, then every caption, then the pictures (the
// register's picture array is cleared first). Settings the register does not
// have or does not take are skipped; any other answer stops the import with
// the driver's description, and what was written before stays written.
void WriteImportPlan(const EcrDriver& driver, const TImportPlan& plan, ExchangeProgress& progress);

// The settings window's import: the open dialog, then the file with the
// progress window. False when the user cancelled the dialog; true when the
// file was processed to the end. A file that cannot be read, or whose keys or
// values do not convert, is refused before anything is written.
bool ImportSettings(const EcrDriver& driver, QWidget* parent = nullptr);
