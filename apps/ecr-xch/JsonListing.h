#pragma once

#include "SettingsListing.h"

#include <QByteArray>
#include <QString>

// The listings of show, diff and catalogue as JSON documents for programs
// (the schema is docs/ecr-xch.schema.json). Values are as the register holds
// them: a number for a value purpose, the unescaped text for a caption.

// One side of a comparison: a file, or the connected register.
struct ListingSide {
    QString name;
    bool isRegister = false;
};

QByteArray ShowJson(const SettingsFile& file, const SettingNames& names);
QByteArray DiffJson(const SettingsSnapshot& a, const SettingsSnapshot& b, const SettingNames& names,
                    const ListingSide& aSide, const ListingSide& bSide);
QByteArray CatalogueJson(int model);
