/*
 * Runs the real wizard window against an emulated register and records its error messages and
 * driver calls. The constructor prepares the window without showing it; a test then shows it,
 * selects tabs and reads the log.
 */
#include "support/WizardFixture.h"

#include "platform/ErrorDisplay.h"
#include "support/DriverLog.h"

#include <QSettings>
#include <QTest>

using namespace ecr;

WizardFixture::WizardFixture(int model, bool readOnly, Pages pages)
    : emulator([model] {
        ecremu::Options options;
        options.model = model;
        return options;
    }())
    , form(std::make_unique<WizardWindow>()) {
    setErrorDisplayHook([this](const QString& message) { errors << message; });
    form->prepare(readOnly, EcrDriver(emulator.dispatch()));
    // Makes the pages of every tab up front, so a test can find a page whose tab was not selected
    // yet.
    if (pages == Pages::AllMade) {
        for (int i = 0; i < form->pagesInfo->count(); ++i)
            form->createTabPages(form->pagesInfo->widget(i));
    }
    // Drops the calls made while preparing, so the log starts with the test's own actions.
    emulator.clearLog();
}

WizardFixture::~WizardFixture() {
    // The window goes while the hook is still set, so errors raised as it closes are still
    // recorded.
    form.reset();
    setErrorDisplayHook({});
}

void WizardFixture::show() {
    form->show();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    // The first tab's read came up over the window before it was active;
    // a user's window manager gives it the focus back.
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the wizard window did not become active");
}

void WizardFixture::selectTab(QWidget* sheet) {
    form->pagesInfo->setCurrentWidget(sheet);
    QCoreApplication::processEvents();
}

QStringList WizardFixture::calls(const QStringList& prefixes) const {
    return driverCalls(emulator, prefixes);
}

// Lists each put of the selector, repeats included, whether or not a method call followed.
QList<int> WizardFixture::purposes(const QString& selector) const {
    QList<int> result;
    for (const ecremu::CallRecord& record : emulator.log()) {
        if (record.kind == ecremu::CallRecord::Put && record.member == selector)
            result << record.value.toInt();
    }
    return result;
}

void clearWizardRegistry() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelan"),
                       QStringLiteral("5.0"));
    settings.clear();
    settings.sync();
}
