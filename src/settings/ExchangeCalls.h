#pragma once

#include "core/EcrDriver.h"

namespace ecr {

// Driver calls that export and import share.

// Calls a method; raises the device error unless the driver answers 0.
void callOrRaise(const EcrDriver& driver, const char* method);

// Ends the driver's record exchange (ClearOutput). It runs also while an
// error passes, so it never raises; its answer is not looked at.
void clearOutputQuietly(const EcrDriver& driver) noexcept;

} // namespace ecr
