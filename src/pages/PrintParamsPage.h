#pragma once

#include "framework/SettingsTable.h"

namespace ecr {

// The print mechanism: quality, mode, stations, margins, the slip printer's
// sensors, thermal compensation, wrapping and the font of receipt details.
class PrintParamsPage : public WizardTablePage {
    Q_OBJECT

public:
    PrintParamsPage(QWidget* parent, PageAlign align);
};

} // namespace ecr
