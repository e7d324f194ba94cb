#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QLabel;

namespace ecr {

class IntNumberEdit;

// The register's mobile data connection (GSM) and its Wi-Fi connection.
// Nearly every setting is a caption; the Wi-Fi mode, channel and encryption
// travel as decimal text.
class GsmPage : public WizardTablePage {
    Q_OBJECT

public:
    GsmPage(QWidget* parent, PageAlign align);

private:
    // A list whose items carry the register's values, kept as decimal text.
    SettingRow& decimalList(int purpose, QLabel* label, QComboBox* list);
    // The Wi-Fi channel, kept as decimal text.
    SettingRow& channelNumber(int purpose, QLabel* label, IntNumberEdit* edit);
};

} // namespace ecr
