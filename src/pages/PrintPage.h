#pragma once

#include "framework/SettingsTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace ecr {

// How the register prints documents and reports: where the shift and
// ready-for-work documents go, separators, the report with clearing, the
// electronic journal, tiyn, discounts and taxes, the QR code, copies.
class PrintPage : public WizardTablePage {
    Q_OBJECT

public:
    PrintPage(QWidget* parent, PageAlign align);

    QScrollArea* scrollArea;
    QWidget* pnlHost;
    QLabel* lblPrintDocOpenSession;
    QComboBox* cbPrintDocOpenSession;
    QLabel* lblPrintDocSeparator;
    QComboBox* cbPrintDocSeparator;
    QLineEdit* edtDelimChar;
    QLabel* lblPrintDontZeroSumm;
    QComboBox* cbPrintDontZeroSumm;
    QLabel* lblPrintString;
    QComboBox* cbPrintString;
    QLabel* lblFormatEZH;
    QComboBox* cbFormatEZH;
    QLabel* lblTiynMode;
    QComboBox* cbTiynMode;
    QLabel* lblDiscAfterZReport;
    QComboBox* cbDiscAfterZReport;
    QLabel* lblTaxAfterZReport;
    QComboBox* cbTaxAfterZReport;
    QLabel* lblWorkReadyDocument;
    QComboBox* cbWorkReadyDocument;
    QLabel* lblDateTimeMessage;
    QComboBox* cbDateTimeMessage;
    QLabel* lblQRCodeCorrectionLevel;
    QComboBox* cbQRCodeCorrectionLevel;
    QLabel* lblDuplicateReceipt;
    QComboBox* cbDuplicateReceipt;

    QWidget* pnlCheckboxes;
    QCheckBox* chkPrintNumberECROnJourn;
    QCheckBox* chkPrintINNOnJourn;
    QCheckBox* chkExtendReport;
    QCheckBox* chkEZhAfterZReport;
    QCheckBox* chkPrintFiscalMarkers;
    QCheckBox* chkPrintNotNullByTypeCloseIncomeReturn;
    QCheckBox* chkPrintOnJourn;
    QCheckBox* chkPrintmemoryRest;
    QCheckBox* chkAutoReprint;
    QCheckBox* chkPrintReceiptCount;
    QCheckBox* chkPrintNumberCancelledReceipts;
    QCheckBox* chkPrintNotNullByTypeCloseChargeReturn;
    QCheckBox* chkPrintZReportCopy;
    QCheckBox* chkPrintNotNullReturnSales;
    QCheckBox* chkPrintNotNullReturnBuy;

public Q_SLOTS:
    void setUpControls();

private:
    void buildControls();
    void buildCheckboxes();
    void declareSettings();
};

} // namespace ecr
