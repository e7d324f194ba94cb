#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QGroupBox;
class QLabel;
class ZemDateTimePicker;

// How the register switches between summer and winter time, and when.
class TfrmWizard_WinterSummerTime2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_WinterSummerTime2_3Prop(QWidget* parent, TPageAlign align);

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
};
