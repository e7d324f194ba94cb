#pragma once

#include "framework/SettingsTable.h"

namespace ecr {

// What the register prints on a receipt and where: the cashier, numbers,
// the department, the title, the emphasis of totals and of the change, the
// quantity of goods, the QR code and the fiscal tags.
class ReceiptPrintPage : public WizardTablePage {
    Q_OBJECT

public:
    ReceiptPrintPage(QWidget* parent, PageAlign align);
};

} // namespace ecr
