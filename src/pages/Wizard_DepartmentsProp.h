#pragma once

#include "framework/SettingsTable.h"

class QKeyEvent;
class QLineEdit;
class ZemStringGrid;

// The names of the register's departments and, where the register keeps
// taxes per department, the number of each department's tax (1 to 6).
class TfrmWizard_DepartmentsProp : public WizardTablePage {
    Q_OBJECT

public:
    // keyCommands: Alt+D types the tab sign into a name.
    TfrmWizard_DepartmentsProp(QWidget* parent, bool keyCommands, TPageAlign align);

    ZemStringGrid* SGDepartments;

public Q_SLOTS:
    void FormCreate();
    void SGDepartmentsSetEditText(int col, int row, const QString& text);
    void SGDepartmentsKeyDown(QKeyEvent* event, bool& handled);

private:
    bool keyCommands;
    bool departmentTaxes; // the model keeps a tax with each of 16 departments
};
