#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QLabel;
class TZemIntNumberEdit;

// The register's mobile data connection (GSM) and its Wi-Fi connection.
// Nearly every setting is a caption; the Wi-Fi mode, channel and encryption
// travel as decimal text.
class TfrmWizard_GSM : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_GSM(QWidget* parent, TPageAlign align);

private:
    // A list whose items carry the register's values, kept as decimal text.
    SettingRow& decimalList(int purpose, QLabel* label, QComboBox* list);
    // The Wi-Fi channel, kept as decimal text.
    SettingRow& channelNumber(int purpose, QLabel* label, TZemIntNumberEdit* edit);
};
