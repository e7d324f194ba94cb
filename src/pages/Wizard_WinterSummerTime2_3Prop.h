#pragma once

#include "host/WizardSettings.h"
#include "host/Wizard_Routines.h"

class QComboBox;
class QGroupBox;
class QLabel;
class ZemDateTimePicker;

// How the register switches between summer and winter time, and when.
class TfrmWizard_WinterSummerTime2_3Prop : public TCustomWizardForm {
    Q_OBJECT

public:
    TfrmWizard_WinterSummerTime2_3Prop(QWidget* parent, TPageAlign align);

    void ReadSettings(TZemProgressForm& progress) override { settings.read(progress); }
    void WriteSettings(TZemProgressForm& progress) override { settings.write(progress); }
    int StepCount() const override { return settings.count(); }

    QGroupBox* gbWinSumTime;
    QLabel* lblModeWinSumTime;
    QLabel* lblDateSumTime;
    QLabel* lblDateWinTime;
    QWidget* Panel2;
    QComboBox* cbModeWinSumTime;
    ZemDateTimePicker* dtpDateSumTime;
    ZemDateTimePicker* dtpDateWinTime;

public Q_SLOTS:
    void FormCreate();

private:
    void buildControls();
    WizardSettings settings{this};
};
