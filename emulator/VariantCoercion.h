#pragma once

// Automation-like conversions between the interface's variants and the
// emulator's typed property values.

#include "MemberTable.h"
#include "ecrwizard/ecr_dispatch.h"

#include <QVariant>

namespace ecremu {

// Converts an incoming value to the property's type: integer, number, Boolean
// and text convert into each other (a number as text with a point or a
// comma). False when the value does not convert (text "abc" into an integer).
bool coerceArgument(const EcrVariant& argument, ValueType type, QVariant& value);

// A number as the register writes it: shortest form, up to 15 digits.
QString numberText(double number);

// Fills a result variant; a text is allocated with malloc for the caller.
// Throws when the text cannot be counted in 32 bits or allocated.
void fillResult(const QVariant& value, ValueType type, EcrVariant& result);

} // namespace ecremu
