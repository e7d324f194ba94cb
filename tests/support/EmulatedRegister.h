#pragma once

#include "EcrEmulator.h"
#include "core/EcrDriver.h"
#include "platform/ErrorDisplay.h"
#include "support/DriverLog.h"
#include "support/TestSupport.h"

#include <QStringList>

using namespace ecr;

// A fresh emulated register and a driver reference on it, for the tests of a
// dialog that gets the driver without a wizard window: errors are recorded
// instead of shown, under the Russian locale of the program's users. Objects
// holding a copy of the driver must go before it.
class EmulatedRegister {
public:
    explicit EmulatedRegister(int model = 57)
        : emulator(optionsFor(model))
        , driver(emulator.dispatch()) {
        setErrorDisplayHook([this](const QString& message) { errors << message; });
    }
    ~EmulatedRegister() { setErrorDisplayHook({}); }

    RussianLocale locale;
    ecremu::Emulator emulator;
    EcrDriver driver;
    QStringList errors;

    // The driver calls since the last clearLog that start with one of the
    // prefixes (all when empty).
    QStringList calls(const QStringList& prefixes = {}) const {
        return driverCalls(emulator, prefixes);
    }

private:
    static ecremu::Options optionsFor(int model) {
        ecremu::Options options;
        options.model = model;
        return options;
    }
};
