#pragma once

#include <QString>

#include <bitset>
#include <cstdint>
#include <span>

// One group of settings in the tree of the selection dialog, with the
// purposes the group stands for.
struct RSettingNode {
    QString Title;
    int8_t ParentIndex = -1;             // -1 at the top level, else the parent's position
    std::bitset<256> CaptionPurposes;    // caption purposes 0 to 255
    std::bitset<48> CaptionPurposesHigh; // caption purposes 256 + member
    std::bitset<256> ValuePurposes;      // value purposes 0 to 255
    std::bitset<96> ValuePurposesHigh;   // value purposes 256 + member
    std::bitset<8> Special;              // SpecialPictures: the register's picture array
};

inline constexpr int SpecialPictures = 0;

// What the user chose in the selection dialog: the purposes of the fully
// checked groups, and whether every group shown was checked, in which case an
// export takes every purpose of its ranges.
struct TSettingsSelection {
    std::bitset<256> CaptionPurposes;
    std::bitset<48> CaptionPurposesHigh;
    std::bitset<256> ValuePurposes;
    std::bitset<96> ValuePurposesHigh;
    std::bitset<8> Special;
    bool EverythingSelected = false;

    // Whether the sets hold a purpose; false outside their ranges.
    bool hasValue(int purpose) const;
    bool hasCaption(int purpose) const;
    bool hasPictures() const { return Special.test(SpecialPictures); }
};

// The sixteen groups of the main window, "Настройки" with its fifteen children.
std::span<const RSettingNode> WizardSettingNodes();

// The models (low 8 bits) whose picture array is not offered for export.
bool IsNoPictureExportModel(int model);
