#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class ZemStringGrid;

// The rates of up to 99 numbered taxes and how the register applies taxes.
class TfrmWizard_TaxesByDepartmentProp : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_TaxesByDepartmentProp(QWidget* parent, TPageAlign align);

    ZemStringGrid* SGTaxes;
    QWidget* Panel2;
    QLabel* Label3;
    QComboBox* cbTaxType;

public Q_SLOTS:
    void FormCreate();

private:
    void buildControls();
};
