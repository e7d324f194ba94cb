#include "pages/RetractorPage.h"

#include "controls/IntNumberEdit.h"
#include "framework/SettingsForm.h"
#include "framework/WizardControls.h"

namespace ecr {

RetractorPage::RetractorPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_RetractorProp"));

    SettingsForm form(this, settings, {.spare = SpareWidth::Editors});
    // The register stores 0 for a retractor in use.
    form.checkBox(230, "chkUseRetractor", "Использовать ретрактор", CheckRule::Inverted);
    form.checkBox(231, "chkEatPrvousCheck", "Поглощать предыдущий не извлечённый чек");
    // There is no item for the code 1; while the register holds it, the list
    // is written only when the user picks an item, and the first item's code
    // for a setting the register lacks.
    form.valueList(
        232, "lblActionsAfterCut", "Действия с чеком после отрезки:", "cbActionsAfterCut",
        {{"Поглотить", 0}, {"Выдвинуть на заданное расстояние", 2}, {"Выдвинуть полностью", 3}},
        NoSelection::SendsFirstItem);
    // 0 to 255, clamped by the edit.
    form.number(233, "lblCheckMoveValue", "Величина выдвижения чека:",
                newIntNumberEdit(form.widget(), "lveCheckMoveValue", 3, 0, 255, 0, true));
}

} // namespace ecr
