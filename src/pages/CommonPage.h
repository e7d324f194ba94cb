#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace ecr {

class IntNumberEdit;

// The register's general behaviour: its number in the shop, work mode, paper
// cutting, the document printer, the access password, the test run, the
// idle limit of the protected memory unit, the cash drawer, sound signals,
// automatic reports, power-off, the SD card, cash control and the journal.
class CommonPage : public WizardTablePage {
    Q_OBJECT

public:
    CommonPage(QWidget* parent, PageAlign align);

    QScrollArea* scrollArea;
    QWidget* content;
    QLabel* lblECRNumber;
    IntNumberEdit* lveECRNumber;
    QLabel* lblMode;
    QComboBox* cbMode;
    QLabel* lblCut;
    QComboBox* cbCut;
    QLabel* lblPrinter;
    QComboBox* cbPrinter;
    QLabel* lblAccessPassword;
    QLineEdit* edtAccessPassword;
    QLabel* lblTechProgon;
    QLineEdit* edtTechProgonPeriod;
    QLabel* lblPeriodSlash;
    QLineEdit* edtTechProgonCount;
    QLabel* lblMaxEKLZIdle;
    QLineEdit* edtMaxEKLZIdle;
    QCheckBox* chkMoneyHandler;
    QCheckBox* chkIncassation;
    QCheckBox* chkIgnoreDraverError;
    QCheckBox* chkWeightSensors;
    QLabel* lblErrSound;
    QLabel* lblSDCard;
    QComboBox* cbSDCard;
    QCheckBox* cbProtocolErrors;
    QCheckBox* chkReceiptCounterToZero;
    QCheckBox* cbPaperOut;
    QCheckBox* chkDenyCut;
    QCheckBox* cbSwitchOn;
    QCheckBox* chkDenyCutReceipt;
    QCheckBox* chkAutoReportZ;
    QCheckBox* chkDenyCutReport;
    QCheckBox* chkCutAfterHeader;
    QCheckBox* chkPowerOff;
    QLabel* lblCashControl;
    QComboBox* cbxCashControl;
    QCheckBox* chkEJWorking;

public Q_SLOTS:
    void setUpControls();
    // The focus has left the password edit: model 118 takes no password
    // shorter than four characters.
    void checkAccessPassword();

private:
    void buildControls();
    void layOut();
    void declareSettings();
    void readCashDrawer(const SettingsAccessor& access);
    void writeCashDrawer(const SettingsAccessor& access) const;
    void watchPasswordExit();
};

} // namespace ecr
