#pragma once

#include <QString>

#include <bitset>
#include <cstdint>
#include <span>

namespace ecr {

// One group of settings in the tree of the selection dialog, with the
// purposes the group stands for.
struct SettingNode {
    QString Title;
    int8_t parentIndex = -1;             // -1 at the top level, else the parent's position
    std::bitset<256> captionPurposes;    // caption purposes 0 to 255
    std::bitset<48> captionPurposesHigh; // caption purposes 256 + member
    std::bitset<256> valuePurposes;      // value purposes 0 to 255
    std::bitset<96> valuePurposesHigh;   // value purposes 256 + member
    std::bitset<8> special;              // SpecialPictures: the register's picture array
};

inline constexpr int SpecialPictures = 0;

// What the user chose in the selection dialog: the purposes of the fully
// checked groups, and whether every group shown was checked, in which case an
// export takes every purpose of its ranges.
struct SettingsSelection {
    std::bitset<256> captionPurposes;
    std::bitset<48> captionPurposesHigh;
    std::bitset<256> valuePurposes;
    std::bitset<96> valuePurposesHigh;
    std::bitset<8> special;
    bool everythingSelected = false;

    // Whether the sets hold a purpose; false outside their ranges.
    bool hasValue(int purpose) const;
    bool hasCaption(int purpose) const;
    bool hasPictures() const { return special.test(SpecialPictures); }
};

// The sixteen groups of the main window, "Настройки" with its fifteen children.
std::span<const SettingNode> wizardSettingNodes();

// The models (low 8 bits) whose picture array is not offered for export.
bool isNoPictureExportModel(int model);

} // namespace ecr
