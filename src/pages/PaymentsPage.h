#pragma once

#include "framework/SettingsTable.h"

#include <array>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace ecr {

class StringGrid;

// The names of the register's nine payment types, the rules of types 2 to 4
// and the payment mode sign printed by default.
class PaymentsPage : public WizardTablePage {
    Q_OBJECT

public:
    // keyCommands: Alt+D types the tab sign into a name.
    PaymentsPage(QWidget* parent, bool keyCommands, PageAlign align);

    void readSettings(ProgressWindow& progress) override;

    StringGrid* SGPayments;
    QWidget* listsPanel;
    QLabel* lblPayment2;
    QComboBox* cbPayment2;
    QLabel* lblPayment3;
    QComboBox* cbPayment3;
    QLabel* lblPayment4;
    QComboBox* cbPayment4;
    QLabel* lblPaymentMode;
    QComboBox* cbPaymentMode;

public Q_SLOTS:
    void setUpControls();

private Q_SLOTS:
    void handlePaymentGridKey(QKeyEvent* event, bool& handled);

private:
    void buildControls();
    void writeNames(const SettingRow& grid, const SettingsAccessor& access, RowSteps& progress);
    void writeCheckedName(const SettingsAccessor& access, int purpose, int r);

    bool keyCommands;
    // The names of rows 1 to 4 as the register holds them (tab signs
    // included): such a name is written only when the user changed it.
    std::array<QString, 4> readNames;
};

} // namespace ecr
