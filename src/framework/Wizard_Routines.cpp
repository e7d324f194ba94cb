#include "framework/Wizard_Routines.h"

#include "core/EcrError.h"
#include "core/LocaleFormat.h"
#include "framework/ZemProgressForm.h"
#include "framework/ZemRegistry.h"
#include "platform/ErrorDisplay.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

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
void placePage(QWidget* page, QWidget* parent, TPageAlign align) {
    QVBoxLayout* layout = pageLayoutOf(parent);
    const int stretchIndex = layout->count() - 1;
    if (align == TPageAlign::Client) {
        delete layout->takeAt(stretchIndex);
        layout->addWidget(page, 1);
    } else {
        layout->insertWidget(stretchIndex, page);
    }
}

int stepSum(const QList<TCustomWizardForm*>& pages) {
    int sum = 0;
    for (const TCustomWizardForm* page : pages)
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

TCustomWizardForm::TCustomWizardForm(QWidget* parent, TPageAlign align)
    : QWidget(parent)
    , model(modelAbove(parent)) {
    placePage(this, parent, align);
    if (auto* owner = qobject_cast<TCustomWizardMainForm*>(parent->window()))
        owner->AddPage(this);
    // Nothing is shown for editing before the register has been read.
    setEnabled(false);
    setVisible(true);
}

bool IsDepartmentTaxModel(int model) {
    static constexpr std::array DepartmentTaxModels = {57, 61, 62, 63, 64,  67,  69, 72,
                                                       74, 75, 76, 77, 78,  80,  81, 82,
                                                       83, 84, 86, 91, 130, 131, 254};
    return std::ranges::find(DepartmentTaxModels, model & 0xFF) != DepartmentTaxModels.end();
}

bool IsPrintSetBModel(int model) {
    static constexpr std::array PrintSetBModels = {47, 51, 52, 53, 54, 75};
    return std::ranges::find(PrintSetBModels, model & 0xFF) != PrintSetBModels.end();
}

bool TCustomWizardForm::IsModel(std::initializer_list<int> models) const {
    return std::find(models.begin(), models.end(), model & 0xFF) != models.end();
}

SettingsAccessor TCustomWizardForm::Access() const {
    TCustomWizardMainForm* owner = OwnerMainForm(this);
    return SettingsAccessor(owner ? owner->Driver : EcrDriver());
}

void TCustomWizardForm::ControlChange() {
    if (TCustomWizardMainForm* owner = OwnerMainForm(this))
        owner->PageModified(this);
}

void TCustomWizardForm::GuardedControlChange() {
    runGuarded([this] { ControlChange(); });
}

TCustomWizardMainForm* OwnerMainForm(const TCustomWizardForm* page) {
    auto* owner = page ? qobject_cast<TCustomWizardMainForm*>(page->window()) : nullptr;
    Q_ASSERT_X(owner, "OwnerMainForm", "a settings page outside a wizard window");
    return owner;
}

bool IsOnPage(const QWidget* control, const QWidget* parent) {
    for (const QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == parent)
            return true;
    }
    return false;
}

TCustomWizardMainForm::TCustomWizardMainForm(QWidget* parent)
    : QDialog(parent) {
    // Dates and numbers in the editors follow the same conventions as the
    // texts exchanged with the register.
    setLocale(UserLocale());
}

TCustomWizardMainForm::~TCustomWizardMainForm() {
    if (!pageControl)
        return;
    TZemRegistry registry;
    if (registry.OpenKey(WizardFormKey, true))
        registry.SaveActivePage(pageControl);
}

void TCustomWizardMainForm::SetPageControl(QTabWidget* control) {
    pageControl = control;
    TZemRegistry registry;
    if (registry.OpenKeyReadOnly(WizardFormKey))
        registry.RestoreActivePage(pageControl);
}

void TCustomWizardMainForm::OrderPages(const QList<TCustomWizardForm*>& order) {
    const auto rank = [&order](const TCustomWizardForm* page) {
        const qsizetype at = order.indexOf(page);
        return at < 0 ? order.size() : at;
    };
    std::stable_sort(
        pages.begin(), pages.end(),
        [&](const TCustomWizardForm* a, const TCustomWizardForm* b) { return rank(a) < rank(b); });
}

bool TCustomWizardMainForm::hasUnreadPages(const QWidget* sheet) const {
    return std::any_of(pages.begin(), pages.end(), [sheet](const TCustomWizardForm* page) {
        return page->NeedRead && IsOnPage(page, sheet);
    });
}

void TCustomWizardMainForm::PageModified(QObject* page) {
    if (auto* wizardPage = qobject_cast<TCustomWizardForm*>(page))
        wizardPage->Modified = true;
}

void TCustomWizardMainForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || !pageControl)
        return;
    if (!readOnTabChange) {
        readOnTabChange = true;
        connectGuarded(pageControl, &QTabWidget::currentChanged, this,
                       &TCustomWizardMainForm::ReadPages);
    }
    // Read once the window is on the screen, so that a progress window
    // shows over it. The tab is not painted before it has been read: the
    // read shows it again.
    QPointer<QWidget> sheet = pageControl->currentWidget();
    if (sheet && hasUnreadPages(sheet))
        sheet->hide();
    QTimer::singleShot(0, this, [this, sheet] {
        runGuarded([this] { ReadPages(); });
        // A tab selected meanwhile shows its own sheet.
        if (sheet && sheet == pageControl->currentWidget())
            sheet->show();
    });
}

void TCustomWizardMainForm::ReadPages() {
    // The progress window lets timers run while it comes up; a pass never
    // starts inside another.
    if (passRunning || !pageControl || !pageControl->currentWidget())
        return;
    QWidget* sheet = pageControl->currentWidget();
    QList<TCustomWizardForm*> toRead;
    for (TCustomWizardForm* page : pages) {
        if (page->NeedRead && IsOnPage(page, sheet))
            toRead.append(page);
    }
    const int steps = stepSum(toRead);
    if (steps == 0)
        return;
    const QScopedValueRollback running(passRunning, true);
    auto progress = TZemProgressForm::CreateForPass(0, steps);
    progress->SetStatus(QStringLiteral("Чтение настроек"));
    // The event loop runs only while a progress window comes up; the tab is
    // not painted before it has been read, and a pass that needs no window
    // neither hides nor shows it again.
    progress->HideWhileShown(sheet);
    for (TCustomWizardForm* page : toRead) {
        page->ReadSettings(*progress);
        page->NeedRead = false;
        page->setEnabled(true);
    }
}

void TCustomWizardMainForm::WritePages() {
    if (passRunning)
        return;
    QList<TCustomWizardForm*> toWrite;
    for (TCustomWizardForm* page : pages) {
        if (page->Modified)
            toWrite.append(page);
    }
    const int steps = stepSum(toWrite);
    if (steps == 0)
        return;
    const QScopedValueRollback running(passRunning, true);
    auto progress = TZemProgressForm::CreateForPass(0, steps);
    progress->SetStatus(QStringLiteral("Запись настроек"));
    for (TCustomWizardForm* page : toWrite) {
        page->WriteSettings(*progress);
        page->Modified = false;
    }
    Driver.call("ResetMode");
    Driver.put("Mode", RegisterMode::Normal);
    Driver.call("SetMode");
    Driver.put("CaptionTable", 0);
}

void TCustomWizardMainForm::InvalidatePages(bool readNow) {
    for (TCustomWizardForm* page : std::as_const(pages)) {
        page->NeedRead = true;
        page->Modified = false;
        page->setEnabled(false);
    }
    if (readNow)
        ReadPages();
}
