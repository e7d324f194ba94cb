#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QLineEdit;

namespace ecr {

// The register's general behaviour: its number in the shop, work mode, paper
// cutting, the document printer, the access password, the test run, the
// idle limit of the protected memory unit, the cash drawer, sound signals,
// automatic reports, power-off, the SD card, cash control and the journal.
class CommonPage : public WizardTablePage {
    Q_OBJECT

public:
    CommonPage(QWidget* parent, PageAlign align);

    // What the page's own rules touch: the password check and the cash drawer.
    QLineEdit* edtAccessPassword;
    QCheckBox* chkMoneyHandler;
    QCheckBox* chkIgnoreDraverError;

public Q_SLOTS:
    // The focus has left the password edit: model 118 takes no password
    // shorter than four characters.
    void checkAccessPassword();

private:
    void readCashDrawer(const SettingsAccessor& access);
    void writeCashDrawer(const SettingsAccessor& access) const;
    void watchPasswordExit();
};

} // namespace ecr
