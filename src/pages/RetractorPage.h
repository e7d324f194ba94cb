#pragma once

#include "framework/SettingsTable.h"

namespace ecr {

// The retractor, which takes back or pushes out the cut receipt.
class RetractorPage : public WizardTablePage {
    Q_OBJECT

public:
    RetractorPage(QWidget* parent, PageAlign align);
};

} // namespace ecr
