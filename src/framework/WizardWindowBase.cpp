#include "framework/WizardWindowBase.h"

#include "core/EcrError.h"
#include "core/LocaleFormat.h"
#include "framework/ProgressWindow.h"
#include "framework/WizardRegistry.h"
#include "platform/ErrorDisplay.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace ecr {

namespace {

int stepSum(const QList<SettingsPage*>& pages) {
    int sum = 0;
    for (const SettingsPage* page : pages)
        sum += page->stepCount();
    return sum;
}

} // namespace

WizardWindowBase* OwnerMainForm(const SettingsPage* page) {
    auto* owner = page ? qobject_cast<WizardWindowBase*>(page->window()) : nullptr;
    Q_ASSERT_X(owner, "OwnerMainForm", "a settings page outside a wizard window");
    return owner;
}

WizardWindowBase::WizardWindowBase(QWidget* parent)
    : QDialog(parent) {
    // Dates and numbers in the editors follow the same conventions as the
    // texts exchanged with the register.
    setLocale(userLocale());
}

WizardWindowBase::~WizardWindowBase() {
    if (!pageControl)
        return;
    WizardRegistry registry;
    if (registry.openKey(WizardFormKey, true))
        registry.saveActivePage(pageControl);
}

void WizardWindowBase::setPageControl(QTabWidget* control) {
    pageControl = control;
    WizardRegistry registry;
    if (registry.openKeyReadOnly(WizardFormKey))
        registry.restoreActivePage(pageControl);
}

void WizardWindowBase::orderPages(const QList<SettingsPage*>& order) {
    const auto rank = [&order](const SettingsPage* page) {
        const qsizetype at = order.indexOf(page);
        return at < 0 ? order.size() : at;
    };
    std::stable_sort(pages.begin(), pages.end(), [&](const SettingsPage* a, const SettingsPage* b) {
        return rank(a) < rank(b);
    });
}

bool WizardWindowBase::hasUnreadPages(const QWidget* sheet) const {
    return std::any_of(pages.begin(), pages.end(), [sheet](const SettingsPage* page) {
        return page->needRead && isOnPage(page, sheet);
    });
}

void WizardWindowBase::pageModified(QObject* page) {
    if (auto* wizardPage = qobject_cast<SettingsPage*>(page))
        wizardPage->modified = true;
}

void WizardWindowBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || !pageControl)
        return;
    if (!readOnTabChange) {
        readOnTabChange = true;
        connectGuarded(pageControl, &QTabWidget::currentChanged, this,
                       &WizardWindowBase::readPages);
    }
    // Read once the window is on the screen, so that a progress window
    // shows over it. The tab is not painted before it has been read: the
    // read shows it again.
    QPointer<QWidget> sheet = pageControl->currentWidget();
    if (sheet && hasUnreadPages(sheet))
        sheet->hide();
    QTimer::singleShot(0, this, [this, sheet] {
        runGuarded([this] { readPages(); });
        // A tab selected meanwhile shows its own sheet.
        if (sheet && sheet == pageControl->currentWidget())
            sheet->show();
    });
}

void WizardWindowBase::readPages() {
    // The progress window lets timers run while it comes up; a pass never
    // starts inside another.
    if (passRunning || !pageControl || !pageControl->currentWidget())
        return;
    QWidget* sheet = pageControl->currentWidget();
    QList<SettingsPage*> toRead;
    for (SettingsPage* page : pages) {
        if (page->needRead && isOnPage(page, sheet))
            toRead.append(page);
    }
    const int steps = stepSum(toRead);
    if (steps == 0)
        return;
    const QScopedValueRollback running(passRunning, true);
    auto progress = ProgressWindow::createForPass(0, steps);
    progress->setStatus(QStringLiteral("Чтение настроек"));
    // The event loop runs only while a progress window comes up; the tab is
    // not painted before it has been read, and a pass that needs no window
    // neither hides nor shows it again.
    progress->hideWhileShown(sheet);
    for (SettingsPage* page : toRead) {
        page->readSettings(*progress);
        page->needRead = false;
        page->setEnabled(true);
    }
}

void WizardWindowBase::writePages() {
    if (passRunning)
        return;
    QList<SettingsPage*> toWrite;
    for (SettingsPage* page : pages) {
        if (page->modified)
            toWrite.append(page);
    }
    const int steps = stepSum(toWrite);
    if (steps == 0)
        return;
    const QScopedValueRollback running(passRunning, true);
    auto progress = ProgressWindow::createForPass(0, steps);
    progress->setStatus(QStringLiteral("Запись настроек"));
    for (SettingsPage* page : toWrite) {
        page->writeSettings(*progress);
        page->modified = false;
    }
    Driver.call("ResetMode");
    Driver.put("Mode", RegisterMode::Normal);
    Driver.call("SetMode");
    Driver.put("CaptionTable", 0);
}

void WizardWindowBase::invalidatePages(bool readNow) {
    for (SettingsPage* page : std::as_const(pages)) {
        page->needRead = true;
        page->modified = false;
        page->setEnabled(false);
    }
    if (readNow)
        readPages();
}

} // namespace ecr
