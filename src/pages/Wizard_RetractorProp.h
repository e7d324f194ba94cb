#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TZemIntNumberEdit;

// The retractor, which takes back or pushes out the cut receipt.
class TfrmWizard_RetractorProp : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_RetractorProp(QWidget* parent, TPageAlign align);

    QCheckBox* chkUseRetractor;
    QCheckBox* chkEatPrvousCheck;
    QLabel* lblActionsAfterCut;
    QComboBox* cbActionsAfterCut;
    QLabel* lblCheckMoveValue;
    TZemIntNumberEdit* lveCheckMoveValue;

public Q_SLOTS:
    void FormCreate();

private:
    void buildControls();
};
