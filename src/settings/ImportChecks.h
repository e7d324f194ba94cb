#pragma once

#include "settings/CatalogueEntry.h"

#include <QList>
#include <QString>

namespace ecr {

struct ImportPlan;

// Checks the values of plan against what the pages of model offer, as
// catalogue (model's) lists them, before anything is written: a value of a
// setting that the pages show as a list (index or value list) must be the
// register value of one of its items, a number the page bounds must lie
// within them (and be whole where the page takes whole numbers only), and a
// text no longer than the page takes where it fixes a length. Raises EcrError
// naming the setting (page, label, purpose) and the file's line otherwise.
// What no page limits is left to the register. The wizard makes the
// catalogue from its pages; a program that keeps it as data need not make
// them.
void checkPlanAgainstCatalogue(const ImportPlan& plan, int model, QList<CatalogueEntry> catalogue);

// Names a setting for a message: the pages and labels of catalogue that show
// a value purpose (caption false) or a caption purpose; empty when none.
QString catalogueSettingName(const QList<CatalogueEntry>& catalogue, bool caption, int purpose);

} // namespace ecr
