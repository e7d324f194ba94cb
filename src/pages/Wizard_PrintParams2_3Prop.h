#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QLabel;

// The print mechanism: quality, mode, stations, margins, the slip printer's
// sensors, thermal compensation, wrapping and the font of receipt details.
class TfrmWizard_PrintParams2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_PrintParams2_3Prop(QWidget* parent, TPageAlign align);

    QLabel* lblPrintQuality;
    QComboBox* cbPrintQuality;
    QLabel* lblPrintSimpleLine;
    QComboBox* cbPrintSimpleLine;
    QLabel* lblSingleStationMode;
    QComboBox* cbSingleStationMode;
    QLabel* lblLeftMargin;
    QComboBox* cbLeftMargin;
    QLabel* lblInterSymbInterval;
    QComboBox* cbInterSymbInterval;
    QLabel* lblFiscalStation;
    QComboBox* cbFiscalStation;
    QLabel* lblSlipAfterCloseRec;
    QComboBox* cbSlipAfterCloseRec;
    QLabel* lblTopSensor;
    QComboBox* cbTopSensor;
    QLabel* lblBottomSensor;
    QComboBox* cbBottomSensor;
    QLabel* lblTermocompBrightness;
    QComboBox* cbTermocompBrightness;
    QLabel* lblWordWrap;
    QComboBox* cbWordWrap;
    QLabel* lblCheckReqFont;
    QComboBox* cbCheckReqFont;

public Q_SLOTS:
    void FormCreate();

private:
    void buildControls();
};
