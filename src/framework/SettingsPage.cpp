#include "framework/SettingsPage.h"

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
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace ecr {

namespace {

QVBoxLayout* pageLayoutOf(QWidget* parent) {
    if (auto* layout = qobject_cast<QVBoxLayout*>(parent->layout()))
        return layout;
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    return layout;
}

// Top pages stack in creation order above the trailing stretch; a client
// page takes the room the stretch would have had.
void placePage(QWidget* page, QWidget* parent, PageAlign align) {
    QVBoxLayout* layout = pageLayoutOf(parent);
    const int stretchIndex = layout->count() - 1;
    if (align == PageAlign::Client) {
        delete layout->takeAt(stretchIndex);
        layout->addWidget(page, 1);
    } else {
        layout->insertWidget(stretchIndex, page);
    }
}

int stepSum(const QList<SettingsPage*>& pages) {
    int sum = 0;
    for (const SettingsPage* page : pages)
        sum += page->StepCount();
    return sum;
}

// The model of the nearest source up to and including parent's window.
int modelAbove(const QWidget* parent) {
    for (const QWidget* w = parent; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (const auto* source = dynamic_cast<const PagesModelSource*>(w))
            return source->pagesModel();
    }
    return 0;
}

} // namespace

SettingsPage::SettingsPage(QWidget* parent, PageAlign align)
    : QWidget(parent)
    , model(modelAbove(parent)) {
    placePage(this, parent, align);
    if (auto* owner = qobject_cast<WizardWindowBase*>(parent->window()))
        owner->addPage(this);
    // Nothing is shown for editing before the register has been read.
    setEnabled(false);
    setVisible(true);
}

bool isDepartmentTaxModel(int model) {
    static constexpr std::array DepartmentTaxModels = {57, 61, 62, 63, 64,  67,  69, 72,
                                                       74, 75, 76, 77, 78,  80,  81, 82,
                                                       83, 84, 86, 91, 130, 131, 254};
    return std::ranges::find(DepartmentTaxModels, model & 0xFF) != DepartmentTaxModels.end();
}

bool isPrintSetBModel(int model) {
    static constexpr std::array PrintSetBModels = {47, 51, 52, 53, 54, 75};
    return std::ranges::find(PrintSetBModels, model & 0xFF) != PrintSetBModels.end();
}

bool SettingsPage::isModel(std::initializer_list<int> models) const {
    return std::find(models.begin(), models.end(), model & 0xFF) != models.end();
}

SettingsAccessor SettingsPage::Access() const {
    WizardWindowBase* owner = OwnerMainForm(this);
    return SettingsAccessor(owner ? owner->Driver : EcrDriver());
}

void SettingsPage::markModified() {
    if (WizardWindowBase* owner = OwnerMainForm(this))
        owner->pageModified(this);
}

void SettingsPage::markModifiedGuarded() {
    runGuarded([this] { markModified(); });
}

WizardWindowBase* OwnerMainForm(const SettingsPage* page) {
    auto* owner = page ? qobject_cast<WizardWindowBase*>(page->window()) : nullptr;
    Q_ASSERT_X(owner, "OwnerMainForm", "a settings page outside a wizard window");
    return owner;
}

bool isOnPage(const QWidget* control, const QWidget* parent) {
    for (const QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == parent)
            return true;
    }
    return false;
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
        wizardPage->Modified = true;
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
        if (page->Modified)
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
        page->Modified = false;
    }
    Driver.call("ResetMode");
    Driver.put("Mode", RegisterMode::Normal);
    Driver.call("SetMode");
    Driver.put("CaptionTable", 0);
}

void WizardWindowBase::invalidatePages(bool readNow) {
    for (SettingsPage* page : std::as_const(pages)) {
        page->needRead = true;
        page->Modified = false;
        page->setEnabled(false);
    }
    if (readNow)
        readPages();
}

} // namespace ecr
