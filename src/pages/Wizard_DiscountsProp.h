#pragma once

#include "framework/SettingsTable.h"

// Whether the register permits discounts and charges, and their defaults.
class TfrmWizard_DiscountsProp : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_DiscountsProp(QWidget* parent, TPageAlign align);
};
