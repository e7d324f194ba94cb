// The emulator as a driver plugin: ecr_driver_create is the one symbol
// libecremu.so exports.

#include "EcrEmulator.h"
#include "ecrwizard/ecr_dispatch.h"

#include <cstdio>
#include <exception>

// Failures are written to stderr and answered with nullptr, so no std::exception crosses the C
// interface. Null args count as an empty string and give the default options.
extern "C" ECR_API EcrDispatch* ecr_driver_create(const char* args) {
    try {
        ecremu::Options options;
        QString error;
        if (!ecremu::parseOptions(QString::fromUtf8(args ? args : ""), options, error)) {
            std::fprintf(stderr, "ecremu: %s\n", qPrintable(error));
            return nullptr;
        }
        auto* emulator = new ecremu::Emulator(options);
        emulator->deleteOnLastRelease();
        EcrDispatch* dispatch = emulator->dispatch();
        // dispatch() only lends the object, so the caller's reference is taken here; releasing the
        // last one deletes the emulator.
        dispatch->lpVtbl->AddRef(dispatch);
        return dispatch;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "ecremu: %s\n", failure.what());
        return nullptr;
    }
}
