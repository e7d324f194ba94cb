#pragma once

namespace ecr {

// What a setting is selected by in the register.
enum class SettingSelector { Value, Caption, TableField, Custom };

} // namespace ecr
