#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QLabel;

// The print speed limit of each of the six fonts and of graphics.
class TfrmWizard_PrintSpeed_2_3 : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_PrintSpeed_2_3(QWidget* parent, TPageAlign align);

    QLabel* lblSpeedFont1;
    QComboBox* cbSpeedFont1;
    QLabel* lblSpeedFont2;
    QComboBox* cbSpeedFont2;
    QLabel* lblSpeedFont3;
    QComboBox* cbSpeedFont3;
    QLabel* lblSpeedFont4;
    QComboBox* cbSpeedFont4;
    QLabel* lblSpeedFont5;
    QComboBox* cbSpeedFont5;
    QLabel* lblSpeedFont6;
    QComboBox* cbSpeedFont6;
    QLabel* lblSpeedBitmap;
    QComboBox* cbSpeedBitmap;

public Q_SLOTS:
    void FormCreate();

private:
    void buildControls();
};
