#pragma once

// Where a document or a receipt detail is printed: the lists the printing
// pages build by the register's model.

#include <QStringList>

namespace ecr {

class SettingsPage;

// The models that print on the receipt tape only.
bool isTwoPlaceModel(const SettingsPage& page);

// "Нет" and the places of the page's model: the fiscal storage and the
// journal tape on model 27, the receipt tape alone on the two-place models,
// else the receipt tape and the journal tape. The item's position is the
// register's value.
QStringList placeItems(const SettingsPage& page);

} // namespace ecr
