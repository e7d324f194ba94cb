#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;

namespace ecr {

class IntNumberEdit;

// How the register reaches the fiscal data operator (ОФД): the operator's
// address, port and DNS server, the exchange channel, DHCP and two time-outs.
class OfdPage : public WizardTablePage {
    Q_OBJECT

public:
    OfdPage(QWidget* parent, PageAlign align);

    // The controls the page's rules touch.
    QComboBox* cbChannel;
    QCheckBox* chkDHCP;

public Q_SLOTS:
    // Every editor's change: DHCP follows the channel, then the page is marked.
    void markModified() override;

private:
    // A five-digit number from minimum to maximum (made narrow once bound).
    IntNumberEdit* numberEdit(const char* name, int minimum, int maximum, int value);
    // The model's exchange channels, from the built-in table.
    void fillChannels();
    // DHCP is offered for the Ethernet channel only.
    void applyDhcpRule();
};

} // namespace ecr
