#pragma once

#include "framework/SettingsTable.h"

class QKeyEvent;
class QLineEdit;

namespace ecr {

class StringGrid;

// The names of the register's departments and, where the register keeps
// taxes per department, the number of each department's tax (1 to 6).
class DepartmentsPage : public WizardTablePage {
    Q_OBJECT

public:
    // keyCommands: Alt+D types the tab sign into a name.
    DepartmentsPage(QWidget* parent, bool keyCommands, PageAlign align);

    StringGrid* SGDepartments;

public Q_SLOTS:
    void setUpControls();

private Q_SLOTS:
    void departmentTextEdited(int col, int row, const QString& text);
    void handleDepartmentGridKey(QKeyEvent* event, bool& handled);

private:
    bool keyCommands;
    bool departmentTaxes; // the model keeps a tax with each of 16 departments
};

} // namespace ecr
