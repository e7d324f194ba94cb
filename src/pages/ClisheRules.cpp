/*
 * Answers from the model number how many header lines there are and which header features apply,
 * and from the title line count whether the distance can be edited.
 */
#include "pages/ClisheRules.h"

#include "framework/SettingsPage.h"

namespace ecr {

namespace {

constexpr int ShortHeaderModel = 72;

bool isShortHeaderModel(int model) {
    // Only the low byte counts, so 328 (256 + 72) is also such a model.
    return (model & 0xFF) == ShortHeaderModel;
}

} // namespace

int clisheLineCount(int model) {
    return isShortHeaderModel(model) ? 6 : 20;
}

bool hasClisheMarkers(int model) {
    return !isShortHeaderModel(model);
}

bool hasAddedClisheLines(int model) {
    return !isPrintSetBModel(model);
}

bool clisheDistanceEditable(bool supported, int titleLines) {
    return supported && titleLines != DefaultTitleLines;
}

} // namespace ecr
