/*
 * Chooses the printing places offered for a model, for pages that store the chosen item's position
 * as the setting's value.
 */
#include "pages/PrintPlaceLists.h"

#include "framework/SettingsPage.h"

namespace ecr {

bool isTwoPlaceModel(const SettingsPage& page) {
    return page.isModel({24, 26, 28, 29, 30, 31,  32,  33,  34,  35,  37,  38,  39,  41,  45,
                         46, 48, 57, 61, 62, 63,  64,  67,  69,  73,  74,  76,  77,  78,  80,
                         81, 83, 86, 91, 99, 102, 113, 114, 115, 117, 119, 120, 128, 130, 131});
}

QStringList placeItems(const SettingsPage& page) {
    // With four items, position 3 means both places, 1 and 2 together. Reordering the texts would
    // change what is written.
    if (page.isModel({27}))
        return {QStringLiteral("Нет"), QStringLiteral("На ФС"), QStringLiteral("На КЛ"),
                QStringLiteral("На ФС и КЛ")};
    if (isTwoPlaceModel(page))
        return {QStringLiteral("Нет"), QStringLiteral("На ЧЛ")};
    return {QStringLiteral("Нет"), QStringLiteral("На ЧЛ"), QStringLiteral("На КЛ"),
            QStringLiteral("На ЧЛ и КЛ")};
}

} // namespace ecr
