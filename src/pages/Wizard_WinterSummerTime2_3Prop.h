#pragma once

#include "framework/SettingsTable.h"

// How the register switches between summer and winter time, and when.
class TfrmWizard_WinterSummerTime2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_WinterSummerTime2_3Prop(QWidget* parent, TPageAlign align);
};
