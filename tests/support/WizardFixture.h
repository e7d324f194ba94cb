#pragma once

#include "EcrEmulator.h"
#include "support/DriverLog.h"
#include "support/TestSupport.h"
#include "window/WizardWindow.h"

#include <QStringList>

#include <memory>

using namespace ecr;

// A wizard window on a fresh emulated register, shown without a modal loop,
// with errors recorded instead of shown in message boxes, under the Russian
// locale of the program's users.
class WizardFixture {
public:
    // The window makes a tab's pages when the tab is first shown; a page's
    // tests reach their page before that, so the fixture makes every page
    // at once unless asked to leave them to the window.
    enum class Pages { AllMade, MadeByTheWindow };
    explicit WizardFixture(int model = 57, bool readOnly = false, Pages pages = Pages::AllMade);
    ~WizardFixture();

    RussianLocale locale;
    ecremu::Emulator emulator;
    std::unique_ptr<WizardWindow> form;
    QStringList errors;

    void show();
    // Selects a tab as the user would, so that its pages are read.
    void selectTab(QWidget* sheet);
    // The driver calls made since the last clearLog, as log lines, keeping
    // only those that start with one of the prefixes (all when empty).
    QStringList calls(const QStringList& prefixes = {}) const;
    // The purposes put into a selector, in order ("ValuePurpose" ...): an
    // older spelling of settingsRead and settingsWritten (support/DriverLog.h),
    // which new tests compare instead.
    QList<int> purposes(const QString& selector) const;

    template <class T> T* find(const char* name) const {
        return form->findChild<T*>(QLatin1String(name));
    }
};

// Removes the wizard's remembered state so each test starts like a first run.
void clearWizardRegistry();
