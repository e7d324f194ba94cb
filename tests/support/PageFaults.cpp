/*
 * Checks that a tab survives a device error in each driver call of its read or write pass. A first
 * clean run on one window records the distinct calls; then each call gets a new window where that
 * call alone is made to fail, the state left behind is checked, the fault is lifted and the pass
 * is repeated. The checks return on the first failed QVERIFY2, so the loops ask QTest whether to
 * go on. Fixtures must not overlap, because a fixture's destructor clears the error display hook.
 */
#include "support/PageFaults.h"

#include "framework/ProgressWindow.h"

#include <QApplication>
#include <QTest>

using namespace ecr;

namespace {

constexpr int FaultCode = -1; // the register does not answer

bool takesValuePurpose(const QString& method) {
    return method == QLatin1String("GetValue") || method == QLatin1String("SetValue");
}

bool takesCaptionPurpose(const QString& method) {
    return method == QLatin1String("GetCaption") || method == QLatin1String("SetCaption");
}

QList<SettingsPage*> pagesOn(const WizardFixture& w, const char* sheet) {
    QWidget* tab = w.find<QWidget>(sheet);
    QList<SettingsPage*> pages;
    for (SettingsPage* page : w.form->Pages()) {
        if (isOnPage(page, tab))
            pages << page;
    }
    return pages;
}

bool progressWindowLeft() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<ProgressWindow*>(window) && window->isVisible())
            return true;
    }
    return false;
}

// Shows the window on sheet, so that only its pages are read; shown already,
// selects another tab and sheet again, as a user going back to it would.
void showTab(WizardFixture& w, const char* sheet) {
    QWidget* tab = w.find<QWidget>(sheet);
    if (!w.form->isVisible()) {
        w.form->pagesInfo->setCurrentWidget(tab);
        w.show();
        return;
    }
    // Selecting the tab that is already current signals no change, so another one has to come in
    // between; TSOFD serves when sheet is TSCommon itself.
    QWidget* other =
        w.form->sheet("TSCommon") == tab ? w.form->sheet("TSOFD") : w.form->sheet("TSCommon");
    w.selectTab(other);
    w.selectTab(tab);
}

// The fixture's error hook captures its this pointer, so the fixture stays at one heap address and
// only the unique_ptr moves.
std::unique_ptr<WizardFixture> newFixture(int model, const FixtureStep& prepare) {
    auto w = std::make_unique<WizardFixture>(model);
    // Both steps default to an empty std::function in places, and calling an empty one throws.
    if (prepare)
        prepare(*w);
    return w;
}

} // namespace

// Purpose 0 is a real setting, so only a negative number means none: GetValue with 0 is named
// "GetValue 0".
QString PassCall::name() const {
    return purpose < 0 ? method : QStringLiteral("%1 %2").arg(method).arg(purpose);
}

// Follows the two selectors through the log and attaches the one in force to each method that uses
// it. ValuePurpose 11, GetValue, GetValue, ValuePurpose 13, GetValue gives "GetValue 11" and
// "GetValue 13". A repeat is dropped because an injected fault hits every later call of the same
// kind, so it would be the same test twice.
QList<PassCall> passCalls(const ecremu::Emulator& emulator, const QString& stopAt) {
    QList<PassCall> calls;
    int valuePurpose = -1;
    int captionPurpose = -1;
    for (const ecremu::CallRecord& record : emulator.log()) {
        if (record.kind == ecremu::CallRecord::Put &&
            record.member == QLatin1String("ValuePurpose"))
            valuePurpose = record.value.toInt();
        if (record.kind == ecremu::CallRecord::Put &&
            record.member == QLatin1String("CaptionPurpose"))
            captionPurpose = record.value.toInt();
        if (record.kind != ecremu::CallRecord::Method)
            continue;
        if (!stopAt.isEmpty() && record.member == stopAt)
            break;
        PassCall call{record.member};
        if (takesValuePurpose(record.member))
            call.purpose = valuePurpose;
        else if (takesCaptionPurpose(record.member))
            call.purpose = captionPurpose;
        const bool seen = std::any_of(calls.begin(), calls.end(), [&](const PassCall& c) {
            return c.method == call.method && c.purpose == call.purpose;
        });
        if (!seen)
            calls << call;
    }
    return calls;
}

// With a purpose, only that setting's call fails, and GetValue for other settings still works;
// without one, the method fails whatever is selected.
void injectFault(ecremu::Emulator& emulator, const PassCall& call) {
    if (call.purpose >= 0)
        emulator.injectPurposeResult(call.method, call.purpose, FaultCode);
    else
        emulator.injectResult(call.method, FaultCode);
}

QString faultDescription() {
    // The text is taken from the emulator, so it follows any change of wording there. The probe is
    // a separate emulator, which leaves a fixture's log and injections untouched, and it runs once
    // per process.
    static const QString description = [] {
        ecremu::Emulator probe;
        probe.injectResult(QStringLiteral("GetValue"), FaultCode);
        const EcrDriver driver(probe.dispatch());
        driver.call("GetValue");
        return driver.getText("ResultDescription");
    }();
    return description;
}

namespace {

void checkReadFault(int model, const char* sheet, const FixtureStep& prepare,
                    const PassCall& call) {
    // The fault goes in before the window is shown, since showing the tab is what starts the read.
    auto w = newFixture(model, prepare);
    injectFault(w->emulator, call);
    showTab(*w, sheet);
    const QByteArray where = call.name().toUtf8();
    QVERIFY2(w->errors == QStringList{faultDescription()}, where);
    QVERIFY2(w->form->isEnabled() && !progressWindowLeft(), where);
    // Without this flag, a tab with no pages, or with pages that all count as read despite the
    // fault, would pass the loop below.
    bool someUnread = false;
    for (SettingsPage* page : pagesOn(*w, sheet)) {
        QVERIFY2(!page->modified, where);
        if (page->needRead) {
            someUnread = true;
            QVERIFY2(!page->isEnabled(), where);
        }
    }
    QVERIFY2(someUnread, where);
    w->emulator.clearInjections();
    showTab(*w, sheet);
    // The list is not cleared between the two reads, so a size of 1 means the second added no
    // message.
    QVERIFY2(w->errors.size() == 1, where);
    for (SettingsPage* page : pagesOn(*w, sheet))
        QVERIFY2(!page->needRead && page->isEnabled(), where);
}

std::unique_ptr<WizardFixture> modifiedFixture(int model, const char* sheet,
                                               const FixtureStep& change,
                                               const FixtureStep& prepare) {
    auto w = newFixture(model, prepare);
    showTab(*w, sheet);
    change(*w);
    // Drops the calls of the read, so that the log then holds the write pass alone.
    w->emulator.clearLog();
    return w;
}

void checkWriteFault(int model, const char* sheet, const FixtureStep& change,
                     const FixtureStep& prepare, const PassCall& call) {
    auto w = modifiedFixture(model, sheet, change, prepare);
    injectFault(w->emulator, call);
    w->form->btnApply->click();
    const QByteArray where = call.name().toUtf8();
    QVERIFY2(w->errors == QStringList{faultDescription()}, where);
    QVERIFY2(w->form->isEnabled() && !progressWindowLeft(), where);
    QVERIFY2(w->form->btnApply->isEnabled(), where);
    const QList<SettingsPage*> pages = pagesOn(*w, sheet);
    // One modified page is enough: others on the tab may have been written before the failing call
    // was reached.
    QVERIFY2(
        std::any_of(pages.begin(), pages.end(), [](const SettingsPage* p) { return p->modified; }),
        where);
    w->emulator.clearInjections();
    w->form->btnApply->click();
    QVERIFY2(w->errors.size() == 1, where);
    for (SettingsPage* page : pages)
        QVERIFY2(!page->modified, where);
}

} // namespace

QList<PassCall> verifyReadSurvivesEachFault(int model, const char* sheet,
                                            const FixtureStep& prepare,
                                            const QStringList& absorbed) {
    QList<PassCall> calls;
    {
        // This recording window must be gone before the first check makes its own.
        auto w = newFixture(model, prepare);
        showTab(*w, sheet);
        calls = passCalls(w->emulator);
    }
    calls.removeIf([&](const PassCall& call) { return absorbed.contains(call.name()); });
    for (const PassCall& call : std::as_const(calls)) {
        checkReadFault(model, sheet, prepare, call);
        // A failed QVERIFY2 leaves only checkReadFault, so the loop has to stop itself.
        if (QTest::currentTestFailed())
            break;
    }
    return calls;
}

QList<PassCall> verifyWriteSurvivesEachFault(int model, const char* sheet,
                                             const FixtureStep& change,
                                             const FixtureStep& prepare) {
    QList<PassCall> calls;
    {
        auto w = modifiedFixture(model, sheet, change, prepare);
        w->form->btnApply->click();
        // The mode reset after the pages is not checked: it cannot fail the pass.
        calls = passCalls(w->emulator, QStringLiteral("ResetMode"));
    }
    for (const PassCall& call : std::as_const(calls)) {
        checkWriteFault(model, sheet, change, prepare, call);
        if (QTest::currentTestFailed())
            break;
    }
    return calls;
}
