#include "settings/ExchangeCalls.h"

namespace ecr {

void callOrRaise(const EcrDriver& driver, const char* method) {
    if (driver.call(method) != 0)
        driver.raiseDeviceError();
}

void clearOutputQuietly(const EcrDriver& driver) noexcept {
    try {
        driver.call("ClearOutput");
    } catch (...) {
        // nothing more can be done for a driver that refuses the call itself
    }
}

} // namespace ecr
