#pragma once

#include "framework/SettingsTable.h"

namespace ecr {

// How the register prints documents and reports: where the shift and
// ready-for-work documents go, separators, the report with clearing, the
// electronic journal, tiyn, discounts and taxes, the QR code, copies.
class PrintPage : public WizardTablePage {
    Q_OBJECT

public:
    PrintPage(QWidget* parent, PageAlign align);
};

} // namespace ecr
