// The library's one exported entry.

#include "ecrwizard/ecr_dispatch.h"
#include "platform/ErrorDisplay.h"
#include "window/WizardWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

using namespace ecr;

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

// Qt's own texts (the edits' context menus, the calendar, the dialog
// buttons) in Russian, whatever the locale, for the duration of the call. The
// translator installed last is asked first, so it wins over a host's
// translation of the same texts; the host's own texts are not in it, and the
// host's translators are left as they are.
class QtRussianTexts {
public:
    QtRussianTexts() {
        if (translator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            installed = QCoreApplication::installTranslator(&translator);
    }
    ~QtRussianTexts() {
        if (installed)
            QCoreApplication::removeTranslator(&translator);
    }
    QtRussianTexts(const QtRussianTexts&) = delete;
    QtRussianTexts& operator=(const QtRussianTexts&) = delete;

private:
    QTranslator translator;
    bool installed = false;
};

void showWizard(bool readOnly, EcrVariant* driver) {
    auto form = std::make_unique<WizardWindow>();
    form->prepare(readOnly, EcrDriver::fromVariant(driver));
    form->exec();
}

} // namespace

extern "C" ECR_API void WizardShow(bool readOnly, int32_t unused, EcrVariant* driver) {
    (void)unused;
    try {
        const auto ownApplication = ensureApplication();
        const QtRussianTexts russianTexts;
        // Closing the wizard must not end the host's event loop.
        const bool quitOnLastWindow = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        runGuarded([&] { showWizard(readOnly, driver); });
        QApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
    } catch (...) {
        // Nothing may leave a C entry; runGuarded has shown what it could.
    }
}
