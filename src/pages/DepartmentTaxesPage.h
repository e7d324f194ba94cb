#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace ecr {

class StringGrid;

// The rates of up to 99 numbered taxes and how the register applies taxes.
class DepartmentTaxesPage : public WizardTablePage {
    Q_OBJECT

public:
    DepartmentTaxesPage(QWidget* parent, PageAlign align);

    StringGrid* SGTaxes;
    QWidget* taxTypePanel;
    QLabel* lblTaxType;
    QComboBox* cbTaxType;

public Q_SLOTS:
    void setUpControls();

private:
    void buildControls();
};

} // namespace ecr
