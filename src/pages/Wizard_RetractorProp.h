#pragma once

#include "framework/SettingsTable.h"

// The retractor, which takes back or pushes out the cut receipt.
class TfrmWizard_RetractorProp : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_RetractorProp(QWidget* parent, TPageAlign align);
};
