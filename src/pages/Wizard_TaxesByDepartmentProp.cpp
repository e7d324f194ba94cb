/*
 * Builds a page with a grid of 99 tax rates above a list that chooses how taxes are applied.
 * buildControls makes the widgets, FormCreate writes the rate heading and fills the list to suit
 * the model, and the constructor then binds the grid's rate column and the list to their settings.
 */
#include "pages/Wizard_TaxesByDepartmentProp.h"

#include "controls/ZemWndProcs.h"
#include "framework/GridEditing.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "platform/ErrorDisplay.h"
#include "platform/ZemStringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int RateColumn = 1;
// Counts the taxes only; the heading is in row 0 of the grid. Taxes 1 to 16 use the first range of
// purposes and the other 83 the second.
constexpr int Taxes = 99;
} // namespace

TfrmWizard_TaxesByDepartmentProp::TfrmWizard_TaxesByDepartmentProp(QWidget* parent,
                                                                   TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_TaxesByDepartmentProp"));
    buildControls();
    FormCreate();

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
    settings.indexList(9, Label3, cbTaxType);
}

void TfrmWizard_TaxesByDepartmentProp::buildControls() {
    SGTaxes = NewStringGrid(this, "SGTaxes", {80, 247}, 18, false);
    Panel2 = NewPanel(this, "Panel2");
    Label3 = NewLabel(Panel2, "Label3", QStringLiteral("Применение:"));
    cbTaxType = NewDropDownList(Panel2, "cbTaxType");
    cbTaxType->setMinimumWidth(275);

    auto* panel = new QHBoxLayout(Panel2);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->addWidget(Label3);
    panel->addWidget(cbTaxType, 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(SGTaxes, 1);
    page->addWidget(Panel2);
}

void TfrmWizard_TaxesByDepartmentProp::FormCreate() {
    SGTaxes->setCell(RateColumn, 0, QStringLiteral("Ставка"));
    // These three keep positions 0 to 2 on every model, because the further modes are appended as
    // 3 and 4. Only the low byte of the model is compared: 0x010E gives 14 and gets five modes,
    // 0x010D gives 13 and gets three.
    QStringList modes = {QStringLiteral("Налоги запрещены"), QStringLiteral("На весь чек"),
                         QStringLiteral("На каждую регистрацию")};
    // Later models can leave the tax sums off the receipt.
    if ((Model() & 0xFF) > 13)
        modes << QStringLiteral("На весь чек без печати суммы")
              << QStringLiteral("На каждую регистрацию без печати суммы");
    // Runs once the list of modes is complete; a mode added to it later would not reach the combo
    // box.
    SetComboItems(cbTaxType, modes);
}
