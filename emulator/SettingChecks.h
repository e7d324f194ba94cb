#pragma once

// What a register checks before it keeps a setting's new value. SetValue,
// SetCaption and SetSettings refuse what fails; the state file loader refuses
// a file that holds such a value.

#include "SettingsCatalog.h"

#include <QString>

namespace ecremu {

// The number as the register keeps it: with the setting's decimal places.
double keptValue(const ValueSetting& setting, double value);

// Each answers 0 when the setting can hold the value, else the result code of
// the refusal with badParameter naming the refused parameter and its limit.
int checkValue(const ValueSetting& setting, double value, QString& badParameter);
int checkCaption(const CaptionSetting& setting, const QString& text, QString& badParameter);
int checkField(const TableFieldSetting& setting, const QString& text, QString& badParameter);

} // namespace ecremu
