/*
 * Builds a wizard page with a grid of 99 tax rates and, below it, a list of the ways taxes are
 * applied to a receipt. The constructor creates the widgets, fills in their fixed texts and then
 * ties grid and list to numbered settings in the inherited settings table. The page has no
 * transfer code of its own: it relies on those declarations.
 */
#include "pages/DepartmentTaxesPage.h"

#include "controls/InputFilters.h"
#include "framework/ControlHelpers.h"
#include "framework/GridEditing.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ecr {

namespace {
constexpr int RateColumn = 1;
constexpr int Taxes = 99;
} // namespace

DepartmentTaxesPage::DepartmentTaxesPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_TaxesByDepartmentProp"));
    // Has to run first: setUpControls() and the declarations below use the grid and the list it
    // creates.
    buildControls();
    setUpControls();

    // Taxes 17 and later have a second range of purposes.
    settings
        .gridList(SGTaxes, Taxes,
                  {{.column = RateColumn,
                    .purposeBase = 14,
                    .selector = SettingSelector::Value,
                    .laterFrom = 17,
                    .laterBase = 67,
                    // A rate in per cent: two digits before the separator and two after.
                    .editor = DecimalEditor(2, 2)}})
        .rowCaptions([](int r) { return QStringLiteral("Налог %1").arg(r); });
    settings.indexList(9, lblTaxType, cbTaxType);
}

void DepartmentTaxesPage::buildControls() {
    SGTaxes = newStringGrid(this, "SGTaxes", {80, 247}, 18, false);
    taxTypePanel = newPanel(this, "Panel2");
    lblTaxType = NewLabel(taxTypePanel, "Label3", QStringLiteral("Применение:"));
    cbTaxType = newDropDownList(taxTypePanel, "cbTaxType");
    cbTaxType->setMinimumWidth(275);

    auto* panel = new QHBoxLayout(taxTypePanel);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->addWidget(lblTaxType);
    panel->addWidget(cbTaxType, 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(SGTaxes, 1);
    page->addWidget(taxTypePanel);
}

void DepartmentTaxesPage::setUpControls() {
    SGTaxes->setCell(RateColumn, 0, QStringLiteral("Ставка"));
    // The extra modes go at the end, so positions 0 to 2 mean the same on each model. The test
    // looks at the low byte of the model alone: 13 gives three modes, 14 gives five, and 269
    // (0x10D) gives three again because its low byte is 13.
    QStringList modes = {QStringLiteral("Налоги запрещены"), QStringLiteral("На весь чек"),
                         QStringLiteral("На каждую регистрацию")};
    // Later models can leave the tax sums off the receipt.
    if ((Model() & 0xFF) > 13)
        modes << QStringLiteral("На весь чек без печати суммы")
              << QStringLiteral("На каждую регистрацию без печати суммы");
    setComboItems(cbTaxType, modes);
}

} // namespace ecr
