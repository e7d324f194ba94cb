#pragma once

#include "framework/SettingsTable.h"

namespace ecr {

// Whether the register permits discounts and charges, and their defaults.
class DiscountRulesPage : public WizardTablePage {
    Q_OBJECT

public:
    DiscountRulesPage(QWidget* parent, PageAlign align);
};

} // namespace ecr
