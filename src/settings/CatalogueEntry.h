#pragma once

#include "core/SettingSelector.h"
#include "core/TableAddress.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace ecr {

// One setting the wizard shows, as its page's settings table declares it: a
// row of the settings catalogue, plain data that needs no page to be read.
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

} // namespace ecr
