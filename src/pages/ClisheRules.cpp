#include "pages/ClisheRules.h"

#include "framework/Wizard_Routines.h"

namespace {

constexpr int ShortHeaderModel = 72;

bool isShortHeaderModel(int model) {
    return (model & 0xFF) == ShortHeaderModel;
}

} // namespace

int ClisheLineCount(int model) {
    return isShortHeaderModel(model) ? 6 : 20;
}

bool HasClisheMarkers(int model) {
    return !isShortHeaderModel(model);
}

bool HasAddedClisheLines(int model) {
    return !IsPrintSetBModel(model);
}

bool ClisheDistanceEditable(bool supported, int titleLines) {
    return supported && titleLines != DefaultTitleLines;
}
