#pragma once

#include "framework/SettingsTable.h"

namespace ecr {

// How the register switches between summer and winter time, and when.
class SummerTimePage : public WizardTablePage {
    Q_OBJECT

public:
    SummerTimePage(QWidget* parent, PageAlign align);
};

} // namespace ecr
