#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class TZemIntNumberEdit;

// The register's mobile data connection (GSM) and its Wi-Fi connection.
// Nearly every setting is a caption; the Wi-Fi mode, channel and encryption
// travel as decimal text.
class TfrmWizard_GSM : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_GSM(QWidget* parent, TPageAlign align);

    QScrollArea* ScrollBox1;
    QWidget* Panel1;
    QGroupBox* gbGSM;
    QLabel* lblConfig;
    QLineEdit* edConfig;
    QLabel* lblUser;
    QLineEdit* edUser;
    QLabel* lblPassword;
    QLineEdit* edPassword;
    QGroupBox* gbWIFI;
    QLabel* lblWIFIMode;
    QComboBox* cbWIFIMode;
    QLabel* lblWIFIAccessPoint;
    QLineEdit* edWIFIAccessPoint;
    QLabel* lblWIFIPassword;
    QLineEdit* edWIFIPassword;
    QLabel* lblWIFICannelNumber;
    TZemIntNumberEdit* edWIFICannelNumber;
    QLabel* lblWIFIEncryption;
    QComboBox* cbWIFIEncryption;
    QLabel* lblWIFIIPaddr;
    QLineEdit* edWIFIIPaddr;
    QLabel* lblWIFISubnetMask;
    QLineEdit* edWIFISubnetMask;
    QLabel* lblWIFIGateway;
    QLineEdit* edWIFIGateway;
    QCheckBox* chkWIFIDynamicIP;

public Q_SLOTS:
    void FormCreate();

private:
    void buildControls();
    void layOut();
    void declareSettings();
    // A list whose items carry the register's values, kept as decimal text.
    SettingRow& decimalList(int purpose, QLabel* label, QComboBox* list);
    // The Wi-Fi channel, kept as decimal text.
    SettingRow& channelNumber(int purpose);
};
