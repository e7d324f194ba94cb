// The library's one exported entry.

#include "ecrwizard/ecr_dispatch.h"
#include "host/Wizard_Models_2_3_FR.h"
#include "platform/ErrorDisplay.h"

#include <QApplication>

#include <memory>

namespace {

// A host without Qt gets an application object for the duration of the call.
std::unique_ptr<QApplication> ensureApplication() {
    if (QApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "ecrwizard";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

void showWizard(bool readOnly, EcrVariant* driver) {
    auto form = std::make_unique<TfrmWizard23fr>();
    form->Prepare(readOnly, EcrDriver::fromVariant(driver));
    form->exec();
}

} // namespace

extern "C" ECR_API void WizardShow(bool readOnly, int32_t unused, EcrVariant* driver) {
    (void)unused;
    try {
        const auto ownApplication = ensureApplication();
        // Closing the wizard must not end the host's event loop.
        const bool quitOnLastWindow = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        runGuarded([&] { showWizard(readOnly, driver); });
        QApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    } catch (...) {
        // Nothing may leave a C entry; runGuarded has shown what it could.
    }
}
