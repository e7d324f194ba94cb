/*
 * Builds a wizard page with one group in two halves, discounts on the left and charges on the
 * right. Each half has a list of permissions and a default percentage, and the form ties both to
 * numbered settings as it creates them. The page keeps no pointers to these editors and adds no
 * rules of its own beyond the percentage filter.
 */
#include "pages/DiscountRulesPage.h"

#include "controls/InputFilters.h"
#include "framework/SettingsForm.h"
#include "framework/WizardControls.h"

#include <QLineEdit>

namespace ecr {

namespace {

// Discounts and charges share these items, so a position means the same permission in both lists.
const QStringList PermissionItems = {
    QStringLiteral("Запрещены"),
    QStringLiteral("Разрешены на весь чек"),
    QStringLiteral("Разрешены на позицию"),
    QStringLiteral("Разрешены все"),
};

// A default discount or charge in per cent: 0 to 100 with two decimals.
QLineEdit* percentEdit(const FormSection& section, const char* name) {
    QLineEdit* edit = newEdit(section.widget(), name);
    // Three integer digits are needed for 100 itself; the range is what excludes numbers such as
    // 250.
    new DecimalFilter(edit, {.maxIntDigits = 3, .maxFracDigits = 2}, 0, 100);
    return edit;
}

// A half of the group: a list and a number, each below its label.
const FormOptions Half = {.layout = FormLayout::Stacked,
                          .margins = QMargins(),
                          .emptyBelow = false,
                          .listsFitItems = false};

} // namespace

DiscountRulesPage::DiscountRulesPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_DiscountsProp"));

    SettingsForm form(
        this, settings,
        {.layout = FormLayout::Stacked, .margins = QMargins(4, 4, 4, 0), .emptyBelow = false});
    FormSection& group =
        form.groupBox("GroupBox1", "Скидки/надбавки",
                      {.layout = FormLayout::SideBySide, .emptyBelow = false, .gap = 12});
    // The order of these two calls puts discounts on the left, in line with the editor names
    // further down.
    FormSection& discounts = group.panel("Panel3", Half);
    FormSection& charges = group.panel("Panel2", Half);
    discounts.indexList(11, "Label28", "Применение скидок:", "cbDiscount", PermissionItems);
    charges.indexList(12, "Label29", "Применение надбавок:", "cbCharge", PermissionItems);
    discounts.number(13, "lblLeftValue",
                     "Скидка по умолчанию:", percentEdit(discounts, "edtLeftValue"));
    charges.number(14, "lblRightValue",
                   "Надбавка по умолчанию:", percentEdit(charges, "edtRightValue"));
}

} // namespace ecr
