/*
 * Places settings pages in their parent's layout, hands them to their window and answers questions
 * about the register's model. The constructor takes the model from the parent chain, places the
 * page and then adds it to the window, leaving it disabled. Later, access() and markModified()
 * look the window up again through OwnerMainForm().
 */
#include "framework/SettingsPage.h"

#include "framework/WizardWindowBase.h"

#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace ecr {

namespace {

// A layout made here ends in a stretch, and placePage() takes the last item for that stretch when
// it inserts above it or replaces it.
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
        // takeAt() only detaches the item from the layout, so it has to be deleted here.
        delete layout->takeAt(stretchIndex);
        layout->addWidget(page, 1);
    } else {
        layout->insertWidget(stretchIndex, page);
    }
}

// The model of the nearest source up to and including parent's window.
int modelAbove(const QWidget* parent) {
    // The window itself is still asked before the loop ends, but nothing above it is.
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
    // Only the low byte counts: 313 is 256 + 57, so it passes as 57.
    return std::ranges::find(DepartmentTaxModels, model & 0xFF) != DepartmentTaxModels.end();
}

bool isPrintSetBModel(int model) {
    static constexpr std::array PrintSetBModels = {47, 51, 52, 53, 54, 75};
    return std::ranges::find(PrintSetBModels, model & 0xFF) != PrintSetBModels.end();
}

bool SettingsPage::isModel(std::initializer_list<int> models) const {
    return std::find(models.begin(), models.end(), model & 0xFF) != models.end();
}

SettingsAccessor SettingsPage::access() const {
    WizardWindowBase* owner = OwnerMainForm(this);
    // Without an owning window the accessor is built on a default-constructed EcrDriver.
    return SettingsAccessor(owner ? owner->Driver : EcrDriver());
}

void SettingsPage::markModified() {
    if (WizardWindowBase* owner = OwnerMainForm(this))
        owner->pageModified(this);
}

bool isOnPage(const QWidget* control, const QWidget* parent) {
    // The search starts at the parent, so a control is not on itself, and a null control gives
    // false.
    for (const QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == parent)
            return true;
    }
    return false;
}

} // namespace ecr
