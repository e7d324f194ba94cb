/*
 * Sets whether discounts and charges are allowed and what their default percentages are. The two
 * halves of the page are built alike, discounts on the left and charges on the right. The
 * constructor makes the controls, lets FormCreate fill the lists and limit the typing, and then
 * binds the four settings to purposes 11 to 14.
 */
#include "pages/Wizard_DiscountsProp.h"

#include "controls/ZemWndProcs.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Both lists are bound by index, so the order of the items is part of the setting: the third item
// is index 2. A new item anywhere but at the end would shift the meaning of those after it.
const QStringList PermissionItems = {
    QStringLiteral("Запрещены"),
    QStringLiteral("Разрешены на весь чек"),
    QStringLiteral("Разрешены на позицию"),
    QStringLiteral("Разрешены все"),
};

// A default discount or charge in per cent: 0 to 100 with two decimals.
void attachPercentFilter(QLineEdit* edit) {
    // Three integer digits are needed for 100 itself, and the limits rule out values such as 150
    // that the digit count would let through.
    new TZemDoubleFilter(edit, {.maxIntDigits = 3, .maxFracDigits = 2}, 0, 100);
}

// Stacks the list and the value, each under its label, and returns the same panel so that the call
// can stand inside addWidget.
QWidget* column(QWidget* panel, QLabel* listLabel, QComboBox* list, QLabel* valueLabel,
                QLineEdit* value) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listLabel);
    layout->addWidget(list);
    layout->addWidget(valueLabel);
    layout->addWidget(value);
    return panel;
}
} // namespace

TfrmWizard_DiscountsProp::TfrmWizard_DiscountsProp(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_DiscountsProp"));
    buildControls();
    FormCreate();

    settings.indexList(11, Label28, cbDiscount);
    settings.indexList(12, Label29, cbCharge);
    settings.number(13, lblLeftValue, edtLeftValue);
    settings.number(14, lblRightValue, edtRightValue);
}

void TfrmWizard_DiscountsProp::buildControls() {
    GroupBox1 = NewGroupBox(this, "GroupBox1", QStringLiteral("Скидки/надбавки"));
    Panel3 = NewPanel(GroupBox1, "Panel3");
    Label28 = NewLabel(Panel3, "Label28", QStringLiteral("Применение скидок:"));
    cbDiscount = NewDropDownList(Panel3, "cbDiscount");
    lblLeftValue = NewLabel(Panel3, "lblLeftValue", QStringLiteral("Скидка по умолчанию:"));
    edtLeftValue = NewEdit(Panel3, "edtLeftValue");
    Panel2 = NewPanel(GroupBox1, "Panel2");
    Label29 = NewLabel(Panel2, "Label29", QStringLiteral("Применение надбавок:"));
    cbCharge = NewDropDownList(Panel2, "cbCharge");
    lblRightValue = NewLabel(Panel2, "lblRightValue", QStringLiteral("Надбавка по умолчанию:"));
    edtRightValue = NewEdit(Panel2, "edtRightValue");

    auto* halves = new QHBoxLayout(GroupBox1);
    // Both halves have the stretch 1, so they share the width evenly.
    halves->addWidget(column(Panel3, Label28, cbDiscount, lblLeftValue, edtLeftValue), 1);
    halves->addSpacing(12);
    halves->addWidget(column(Panel2, Label29, cbCharge, lblRightValue, edtRightValue), 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 0);
    page->addWidget(GroupBox1);
}

void TfrmWizard_DiscountsProp::FormCreate() {
    SetComboItems(cbCharge, PermissionItems);
    SetComboItems(cbDiscount, PermissionItems);
    attachPercentFilter(edtLeftValue);
    attachPercentFilter(edtRightValue);
}
