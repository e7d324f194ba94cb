#pragma once

#include "framework/SettingsTable.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// One setting the wizard shows, as its page's settings table declares it.
struct CatalogueEntry {
    QString page;  // the tab's caption, e.g. "Скидки/время"
    QString label; // the setting's label as the page shows it
    SettingSelector selector = SettingSelector::Value;
    int purpose = -1;   // value or caption purpose; -1 for table fields and custom rows without one
    TableAddress field; // for table fields
    QString kind;       // "index list", "value list", "check box", "number", "text", ...
    // For lists: the register's value and the item's text, in item order.
    QList<std::pair<int, QString>> choices;
    // For numbers: the bounds the page's editor keeps a value in, where it
    // has them, and whether it takes whole numbers only.
    std::optional<double> minimum;
    std::optional<double> maximum;
    bool whole = false;
    // For texts: the longest text the page's editor takes, where the page
    // fixes it (the register's own limit is read from the driver at run time).
    std::optional<int> maxLength;
};

// Every setting the wizard's pages show for a register of model, page by page
// in the order of the passes, each page's settings in its read order. The
// pages are made without a window or a driver, from the same tables the
// wizard reads and writes with; a QApplication must exist.
QList<CatalogueEntry> WizardSettingsCatalogue(int model);
