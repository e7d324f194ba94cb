#pragma once

#include "framework/SettingsTable.h"

#include <array>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class ZemStringGrid;

// The names of the register's nine payment types, the rules of types 2 to 4
// and the payment mode sign printed by default.
class TfrmWizard_PaymentsProp : public WizardTablePage {
    Q_OBJECT

public:
    // keyCommands: Alt+D types the tab sign into a name.
    TfrmWizard_PaymentsProp(QWidget* parent, bool keyCommands, TPageAlign align);

    void ReadSettings(TZemProgressForm& progress) override;

    ZemStringGrid* SGPayments;
    QWidget* Panel3;
    QLabel* Label2;
    QComboBox* cbPayment2;
    QLabel* Label94;
    QComboBox* cbPayment3;
    QLabel* Label95;
    QComboBox* cbPayment4;
    QLabel* Label1;
    QComboBox* cbPaymentMode;

public Q_SLOTS:
    void FormCreate();
    void SGPaymentsKeyDown(QKeyEvent* event, bool& handled);

private:
    void buildControls();
    void writeNames(const SettingRow& grid, const SettingsAccessor& access, RowSteps& progress);
    void writeCheckedName(const SettingsAccessor& access, int purpose, int r);

    bool keyCommands;
    // The names of rows 1 to 4 as the register holds them (tab signs
    // included): such a name is written only when the user changed it.
    std::array<QString, 4> ReadNames;
};
