#pragma once

// The per-call fault table of a page: every driver call a pass makes is made
// to fail in turn with a device error, and the pass must survive each one.

#include "support/WizardFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One driver method call of a pass, with the purpose selected when it ran
// (-1 for a method that takes none).
struct PassCall {
    QString method;
    int purpose = -1;
    QString name() const; // "GetValue 11", "GetSettings"
};

// The distinct method calls in the emulator's log, in order, up to (not
// including) the first call of stopAt when given.
QList<PassCall> passCalls(const ecremu::Emulator& emulator, const QString& stopAt = {});

// Makes call fail with a device error (every later call of it too).
void injectFault(ecremu::Emulator& emulator, const PassCall& call);

// The driver's description of the fault injectFault gives.
QString faultDescription();

using FixtureStep = std::function<void(WizardFixture&)>;

// For each call the read of the tab makes, a new window on a register of
// model (set up by prepare) has that call fail: one message with the driver's
// text is shown, the window stays usable and no progress window is left, the
// tab's pages keep needRead and stay disabled; with the fault lifted, showing
// the tab again reads them. Calls named in absorbed ("GetValue 235"), whose
// faults a page deliberately reads past, are left to the page's own tests.
// Returns the calls covered.
QList<PassCall> verifyReadSurvivesEachFault(int model, const char* sheet,
                                            const FixtureStep& prepare = {},
                                            const QStringList& absorbed = {});

// The same for the write pass after change, on the read tab, modified it: one
// message, the pages keep modified, "Применить" stays enabled, and a second
// "Применить" without the fault writes them.
QList<PassCall> verifyWriteSurvivesEachFault(int model, const char* sheet,
                                             const FixtureStep& change,
                                             const FixtureStep& prepare = {});
