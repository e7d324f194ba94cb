#pragma once

#include "framework/SettingsTable.h"

// What the register prints on a receipt and where: the cashier, numbers,
// the department, the title, the emphasis of totals and of the change, the
// quantity of goods, the QR code and the fiscal tags.
class TfrmWizard_PrintRec2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_PrintRec2_3Prop(QWidget* parent, TPageAlign align);
};
