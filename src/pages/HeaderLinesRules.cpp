/*
 * Answers what a model and the current title choice allow, using functions that keep no state.
 */
#include "pages/HeaderLinesRules.h"

#include "framework/SettingsPage.h"

namespace ecr {

namespace {

constexpr int ShortHeaderModel = 72;

// Only the low byte is compared, so 328 (256 + 72) counts as model 72 too.
bool isShortHeaderModel(int model) {
    return (model & 0xFF) == ShortHeaderModel;
}

} // namespace

int headerLineCount(int model) {
    return isShortHeaderModel(model) ? 6 : 20;
}

bool hasHeaderLineMarkers(int model) {
    return !isShortHeaderModel(model);
}

bool hasAddedHeaderLines(int model) {
    return !isPrintSetBModel(model);
}

bool headerLinesDistanceEditable(bool supported, int titleLines) {
    return supported && titleLines != DefaultTitleLines;
}

} // namespace ecr
