#pragma once

#include "framework/SettingsTable.h"

// The print speed limit of each of the six fonts and of graphics.
class TfrmWizard_PrintSpeed_2_3 : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_PrintSpeed_2_3(QWidget* parent, TPageAlign align);
};
