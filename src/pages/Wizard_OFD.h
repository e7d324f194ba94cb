#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TZemIntNumberEdit;

// How the register reaches the fiscal data operator (ОФД): the operator's
// address, port and DNS server, the exchange channel, DHCP and two time-outs.
class TfrmWizard_OFD : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_OFD(QWidget* parent, TPageAlign align);

    QLabel* lblAddress;
    QLineEdit* edAddress;
    QLabel* lblPort;
    TZemIntNumberEdit* edPort;
    QLabel* lblDNS;
    QLineEdit* edDNS;
    QLabel* lblCannel;
    QComboBox* cbChannel;
    QCheckBox* chkDHCP;
    QLabel* lblReceiptInterval;
    TZemIntNumberEdit* edReceiptInterval;
    QLabel* lblRepeatInterval;
    TZemIntNumberEdit* edRepeatInterval;

public Q_SLOTS:
    // Every editor's change: DHCP follows the channel, then the page is marked.
    void ControlChange() override;

private:
    void buildControls();
    void layOut();
    // The model's exchange channels, from the built-in table.
    void fillChannels();
    // DHCP is offered for the Ethernet channel only.
    void applyDhcpRule();
};
