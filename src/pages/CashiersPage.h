#pragma once

#include "framework/SettingsTable.h"

class QKeyEvent;
class QLineEdit;

namespace ecr {

class StringGrid;

// The register's cashiers: name, password and, where the register keeps
// taxes per department, the cashier's taxpayer number. The last two cashiers
// the register has are its administrator and system administrator.
class CashiersPage : public WizardTablePage {
    Q_OBJECT

public:
    // keyCommands: Alt+D types the tab sign into a name.
    CashiersPage(QWidget* parent, bool keyCommands, PageAlign align);

    void readSettings(ProgressWindow& progress) override;

    StringGrid* SGPasswords;

public Q_SLOTS:
    void setUpControls();

private Q_SLOTS:
    void handlePasswordGridKey(QKeyEvent* event, bool& handled);

private:
    bool keyCommands;
};

} // namespace ecr
