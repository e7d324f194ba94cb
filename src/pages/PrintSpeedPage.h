#pragma once

#include "framework/SettingsTable.h"

namespace ecr {

// The print speed limit of each of the six fonts and of graphics.
class PrintSpeedPage : public WizardTablePage {
    Q_OBJECT

public:
    PrintSpeedPage(QWidget* parent, PageAlign align);
};

} // namespace ecr
