/*
 * Holds the fixed tree of setting groups as bitsets of purpose numbers and answers whether such a
 * set has a given purpose. The table is written with full numbers; addPurposes splits them at 256
 * between a low and a high bitset, and hasValue and hasCaption apply the same split when reading.
 * Both sides must agree on that bound. A node refers to its parent by position in the table, so
 * the order of the nodes carries meaning.
 */
#include "settings/SettingNodes.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace ecr {

namespace {

// A purpose or a range of purposes, bounds included.
struct Purposes {
    // Not explicit, so a list can mix numbers and ranges: {{31, 36}, 44} is 31 to 36 and 44. The
    // inner braces matter, since {66, 68} is two numbers but {{66, 68}} also takes in 67.
    Purposes(int purpose)
        : first(purpose)
        , last(purpose) {}
    Purposes(int from, int to)
        : first(from)
        , last(to) {}
    int first;
    int last;
};

using PurposeList = std::initializer_list<Purposes>;

// Purposes are given as their full numbers; those from 256 go to the high set.
template <size_t Low, size_t High>
void addPurposes(std::bitset<Low>& low, std::bitset<High>& high, PurposeList list) {
    for (const Purposes& purposes : list) {
        for (int p = purposes.first; p <= purposes.last; ++p) {
            // Value purpose 326 becomes member 70 of the high set. bitset::set throws
            // std::out_of_range past the end, so the table can go up to 351 for values and 303 for
            // captions unless the high sets grow.
            if (p < int(Low))
                low.set(p);
            else
                high.set(p - int(Low));
        }
    }
}

SettingNode node(const char* title, int parent, PurposeList captions, PurposeList values,
                 bool pictures = false) {
    SettingNode result;
    result.Title = QString::fromUtf8(title);
    result.parentIndex = static_cast<int8_t>(parent);
    addPurposes(result.captionPurposes, result.captionPurposesHigh, captions);
    addPurposes(result.valuePurposes, result.valuePurposesHigh, values);
    result.special.set(SpecialPictures, pictures);
    return result;
}

// A parent has to stand before its children, because SettingsSelectionModel resolves it while
// reading in order. A purpose may belong to two groups, as value 200 does here; checking either
// group selects it.
std::vector<SettingNode> buildWizardNodes() {
    return {
        node("Настройки", -1, {}, {}),
        node("Основные", 0, {}, {0, 8, 40, 46, 51, 54, 55, 58, 200, 202, 203, 205, 215, 216, 326}),
        node("Устройства", 0, {}, {{31, 36}, 44}),
        node("Оплата", 0, {{66, 68}}, {2, 3, 41}),
        node("Параметры скидок", 0, {}, {{11, 14}}),
        node("Летнее/зимнее время", 0, {119, 120}, {82}),
        node("Кассиры", 0, {{6, 35}, {89, 118}}, {}),
        node("Клише/реклама", 0, {{69, 88}}, {66, 67, 174, 210, 221}),
        node("Налоги", 0, {}, {9, {15, 30}}),
        node("Секции", 0, {{36, 65}, {122, 190}}, {}),
        node("Печать", 0, {201},
             {10,
              39,
              48,
              56,
              57,
              59,
              {69, 73},
              78,
              80,
              81,
              83,
              199,
              204,
              207,
              {216, 220},
              222,
              {329, 331},
              334}),
        node("Параметры печати", 0, {},
             {47, {60, 65}, 68, 74, 75, 79, 200, 201, 208, 209, 211, 212, 223, 224}),
        node("Скидки", 0, {{207, 222}}, {{236, 251}}),
        node("GSM/Wi-Fi", 0, {{253, 260}}, {}),
        node("ОФД", 0, {261, 262}, {286, 287, 302, 327, 328}),
        node("Картинки", 0, {}, {}, true),
    };
}

constexpr std::array NoPictureExportModels = {
    24, 26, 28, 29, 30, 31, 32, 33, 34,  35,  37,  38,  39,  41,  42,  43,  45,  46,
    47, 48, 50, 51, 52, 53, 54, 57, 61,  62,  63,  64,  67,  69,  73,  74,  75,  76,
    77, 78, 80, 81, 83, 86, 91, 99, 102, 113, 114, 115, 117, 119, 120, 128, 130, 131};

} // namespace

bool SettingsSelection::hasValue(int purpose) const {
    if (purpose >= 0 && purpose < 256)
        return valuePurposes.test(purpose);
    // The bound comes first because bitset::test throws on a position outside the set.
    return purpose >= 256 && purpose < 256 + int(valuePurposesHigh.size()) &&
           valuePurposesHigh.test(purpose - 256);
}

bool SettingsSelection::hasCaption(int purpose) const {
    if (purpose >= 0 && purpose < 256)
        return captionPurposes.test(purpose);
    return purpose >= 256 && purpose < 256 + int(captionPurposesHigh.size()) &&
           captionPurposesHigh.test(purpose - 256);
}

std::span<const SettingNode> wizardSettingNodes() {
    // Built on the first call and kept until the process ends, which keeps the returned span
    // valid.
    static const std::vector<SettingNode> nodes = buildWizardNodes();
    return nodes;
}

bool isNoPictureExportModel(int model) {
    // Bits above the low eight are ignored: 280 (0x118) masks to 24 and is found.
    return std::ranges::find(NoPictureExportModels, model & 0xFF) != NoPictureExportModels.end();
}

} // namespace ecr
