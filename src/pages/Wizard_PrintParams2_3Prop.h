#pragma once

#include "framework/SettingsTable.h"

// The print mechanism: quality, mode, stations, margins, the slip printer's
// sensors, thermal compensation, wrapping and the font of receipt details.
class TfrmWizard_PrintParams2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_PrintParams2_3Prop(QWidget* parent, TPageAlign align);
};
