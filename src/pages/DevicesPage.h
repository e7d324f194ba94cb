#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace ecr {

class IntNumberEdit;

// What is attached to each of the register's ports and at which speed, how
// the computer is connected, and the register's network and Bluetooth
// parameters.
class DevicesPage : public WizardTablePage {
    Q_OBJECT

public:
    DevicesPage(QWidget* parent, PageAlign align);

    QLabel* lblDevice1;
    QComboBox* cbDevice1;
    QLabel* lblSpeed1;
    QComboBox* cbSpeed1;
    QLabel* lblDevice2;
    QComboBox* cbDevice2;
    QLabel* lblSpeed2;
    QComboBox* cbSpeed2;
    QLabel* lblDevice3;
    QComboBox* cbDevice3;
    QLabel* lblSpeed3;
    QComboBox* cbSpeed3;
    QLabel* lblDevice4;
    QComboBox* cbDevice4;
    QLabel* lblBTPin;
    QLineEdit* edtBTPin;
    QLabel* lblMACaddr;
    QLineEdit* edtMACaddr;
    QLabel* lblIPaddr;
    QLineEdit* edtIPaddr;
    QLabel* lblIPport;
    IntNumberEdit* lveIPPort;
    QLabel* lblSubnetMask;
    QLineEdit* edtSubnetMask;
    QLabel* lblGateway;
    QLineEdit* edtGateway;
    QCheckBox* chkAdjunction;

public Q_SLOTS:
    void setUpControls();

private:
    void buildControls();
    void layOut();
    void declareSettings();
    bool editsBluetoothPin() const;
    // Keeps the computer linked after the user chose a device on port 1 or
    // a channel on port 4: changed is that list, other the other one.
    void linkComputer(QComboBox* changed, QComboBox* other);
};

} // namespace ecr
