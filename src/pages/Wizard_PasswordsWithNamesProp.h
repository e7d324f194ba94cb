#pragma once

#include "framework/SettingsTable.h"

class QKeyEvent;
class QLineEdit;
class ZemStringGrid;

// The register's cashiers: name, password and, where the register keeps
// taxes per department, the cashier's taxpayer number. The last two cashiers
// the register has are its administrator and system administrator.
class TfrmWizard_PasswordsWithNamesProp : public WizardTablePage {
    Q_OBJECT

public:
    // keyCommands: Alt+D types the tab sign into a name.
    TfrmWizard_PasswordsWithNamesProp(QWidget* parent, bool keyCommands, TPageAlign align);

    void ReadSettings(TZemProgressForm& progress) override;

    ZemStringGrid* SGPasswords;

public Q_SLOTS:
    void FormCreate();
    void SGPasswordsKeyDown(QKeyEvent* event, bool& handled);

private:
    bool keyCommands;
};
