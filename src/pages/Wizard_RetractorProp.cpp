/*
 * Builds the page for the receipt retractor: two check boxes, a list of what to do after the cut,
 * and a number for how far the receipt is moved out. buildControls makes the widgets, FormCreate
 * gives the list its coded items, and only then does the constructor bind the four to settings 230
 * to 233.
 */
#include "pages/Wizard_RetractorProp.h"

#include "controls/ZemIntNumberEdit.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int EditorWidth = 164;
} // namespace

TfrmWizard_RetractorProp::TfrmWizard_RetractorProp(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_RetractorProp"));
    buildControls();
    FormCreate();

    // The register stores 0 for a retractor in use.
    settings.checkBox(230, chkUseRetractor, CheckRule::Inverted);
    // Not inverted, so a tick here has the opposite stored sense to the tick above.
    settings.checkBox(231, chkEatPrvousCheck);
    // A code no item carries (1) writes the first item's, "Поглотить".
    settings.valueList(232, lblActionsAfterCut, cbActionsAfterCut, NoSelection::SendsFirstItem);
    settings.number(233, lblCheckMoveValue, lveCheckMoveValue); // 0 to 255, clamped by the edit
}

void TfrmWizard_RetractorProp::FormCreate() {
    // The codes skip 1, so an item's position is not its code: the second item carries 2 and the
    // third 3. The list is therefore bound by value. Code 0 has to stay first, as it is the
    // fallback.
    AddComboValue(cbActionsAfterCut, QStringLiteral("Поглотить"), 0);
    AddComboValue(cbActionsAfterCut, QStringLiteral("Выдвинуть на заданное расстояние"), 2);
    AddComboValue(cbActionsAfterCut, QStringLiteral("Выдвинуть полностью"), 3);
}

void TfrmWizard_RetractorProp::buildControls() {
    chkUseRetractor =
        NewLeftCaptionCheckBox(this, "chkUseRetractor", QStringLiteral("Использовать ретрактор"));
    chkEatPrvousCheck = NewLeftCaptionCheckBox(
        this, "chkEatPrvousCheck", QStringLiteral("Поглощать предыдущий не извлечённый чек"));
    lblActionsAfterCut =
        NewLabel(this, "lblActionsAfterCut", QStringLiteral("Действия с чеком после отрезки:"));
    cbActionsAfterCut = NewDropDownList(this, "cbActionsAfterCut");
    SetComboWidthToContents(cbActionsAfterCut);
    lblCheckMoveValue =
        NewLabel(this, "lblCheckMoveValue", QStringLiteral("Величина выдвижения чека:"));
    // The limits are given here alone, as the binding passes none: 300 ends up as 255.
    lveCheckMoveValue = NewIntNumberEdit(this, "lveCheckMoveValue", 3, 0, 255, 0, true);
    lveCheckMoveValue->setMinimumWidth(EditorWidth);

    auto* grid = new QGridLayout(this);
    grid->addWidget(chkUseRetractor, 0, 0, 1, 2);
    grid->addWidget(chkEatPrvousCheck, 1, 0, 1, 2);
    grid->addWidget(lblActionsAfterCut, 2, 0);
    grid->addWidget(cbActionsAfterCut, 2, 1);
    grid->addWidget(lblCheckMoveValue, 3, 0);
    grid->addWidget(lveCheckMoveValue, 3, 1);
    grid->setColumnStretch(1, 1);
    // Rows 0 to 3 are in use; the empty row 4 takes the spare height.
    grid->setRowStretch(4, 1);
}
