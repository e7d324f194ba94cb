#pragma once

#include "settings/CatalogueEntry.h"

#include <QList>
#include <QString>

namespace ecr {

struct ImportPlan;

// Every setting the wizard's pages show for a register of model, page by page
// in the order of the passes, each page's settings in its read order. The
// pages are made without a window or a driver, from the same tables the
// wizard reads and writes with; a QApplication must exist.
QList<CatalogueEntry> wizardSettingsCatalogue(int model);

// The import's checks of plan (checkPlanAgainstCatalogue) against the
// catalogue of model's pages; no page is made for a plan without values or
// captions.
void checkPlanAgainstCatalogue(const ImportPlan& plan, int model);

// Names a setting for a message: the pages and labels that show a value
// purpose (caption false) or a caption purpose of model; empty when none.
QString catalogueSettingName(int model, bool caption, int purpose);

} // namespace ecr
