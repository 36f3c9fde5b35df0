/*
 * Numbers the boosters from 0 without gaps, because ToString uses the value itself as the index
 * into the name table.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class BoosterType : int {
    Rocket = 0,
    Mine = 1,
    Blades = 2,
};

// Names in value order.
inline constexpr std::array<std::string_view, 3> kBoosterTypeNames = {"Rocket", "Mine", "Blades"};

inline constexpr std::string_view ToString(BoosterType value) { return EnumName(value, kBoosterTypeNames); }

}  // namespace mw
