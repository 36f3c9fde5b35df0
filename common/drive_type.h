/*
 * Pairs drive layouts with printable names: ToString(DriveType::AWD) reads entry 2, while a cast
 * value such as 3 gives "?".
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class DriveType : int {
    FWD = 0,
    RWD = 1,
    AWD = 2,
};

// Names in value order.
inline constexpr std::array<std::string_view, 3> kDriveTypeNames = {"FWD", "RWD", "AWD"};

inline constexpr std::string_view ToString(DriveType value) { return EnumName(value, kDriveTypeNames); }

}  // namespace mw
