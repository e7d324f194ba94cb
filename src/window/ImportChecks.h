#pragma once

#include <QString>

struct TImportPlan;

// Checks the values of plan against what the pages of model offer, before
// anything is written: a value of a setting that the pages show as a list
// (index or value list) must be the register value of one of its items.
// Raises EcrError naming the setting (page, label, purpose) and the file's
// line otherwise. Settings no list shows are left to the register.
void CheckPlanAgainstCatalogue(const TImportPlan& plan, int model);

// Names a setting for a message: the pages and labels that show a value
// purpose (caption false) or a caption purpose of model; empty when none.
QString CatalogueSettingName(int model, bool caption, int purpose);
