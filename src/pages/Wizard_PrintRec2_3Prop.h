#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;

// What the register prints on a receipt and where: the cashier, numbers,
// the department, the title, the emphasis of totals and of the change, the
// quantity of goods, the QR code and the fiscal tags.
class TfrmWizard_PrintRec2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_PrintRec2_3Prop(QWidget* parent, TPageAlign align);

    QScrollArea* ScrollBox1;
    QWidget* Panel2;
    QLabel* lblPrintCashierName;
    QComboBox* cbPrintCashierName;
    QLabel* lblPrintThroughDicNumber;
    QComboBox* cbPrintThroughDicNumber;
    QLabel* lblPrintDepartmentNumber;
    QComboBox* cbPrintDepartmentNumber;
    QLabel* lblPrintDepartmentName;
    QComboBox* cbPrintDepartmentName;
    QLabel* lblPrintNameSaleReceipt;
    QComboBox* cbPrintNameSaleReceipt;
    QLabel* lblHeightItogSum;
    QComboBox* cbHeightItogSum;
    QLabel* lblWidthItogSum;
    QComboBox* cbWidthItogSum;
    QLabel* lblInvertItogSum;
    QComboBox* cbInvertItogSum;
    QLabel* lblBoldItogSum;
    QComboBox* cbBoldItogSum;
    QLabel* lblQuantityOnReceipt;
    QComboBox* cbQuntityOnReceipt;
    QLabel* lblQuntityOnJourn;
    QComboBox* cbQuntityOnJourn;
    QLabel* lblUnderlineReg;
    QComboBox* cbUnderlineReg;
    QLabel* lblBoldReg;
    QComboBox* cbBoldReg;
    QLabel* lblHeightDisc;
    QComboBox* cbHeightDisc;
    QLabel* lblInvDisc;
    QComboBox* cbInvDisc;
    QLabel* lblBoldDisc;
    QComboBox* cbBoldDisc;
    QCheckBox* chkQR;
    QCheckBox* chkPrintCheckVault;
    QCheckBox* chkPrintParamCheck1117;
    QCheckBox* chkPrintParamCheck1046;
    QCheckBox* chkPrintParamCheck1226;

public Q_SLOTS:
    void FormCreate();

private:
    void buildControls();
};
