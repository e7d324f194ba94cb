#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Whether the register permits discounts and charges, and their defaults.
class TfrmWizard_DiscountsProp : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_DiscountsProp(QWidget* parent, TPageAlign align);

    QGroupBox* GroupBox1;
    QWidget* Panel3;
    QLabel* Label28;
    QComboBox* cbDiscount;
    QLabel* lblLeftValue;
    QLineEdit* edtLeftValue;
    QWidget* Panel2;
    QLabel* Label29;
    QComboBox* cbCharge;
    QLabel* lblRightValue;
    QLineEdit* edtRightValue;

public Q_SLOTS:
    void FormCreate();

private:
    void buildControls();
};
