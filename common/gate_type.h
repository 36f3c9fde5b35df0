/*
 * Three gate levels and their names; the numbers start at 0, so Lvl1 is value 0 and Lvl3 is 2.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class GateType : int {
    Lvl1 = 0,
    Lvl2 = 1,
    Lvl3 = 2,
};

// Names in value order.
inline constexpr std::array<std::string_view, 3> kGateTypeNames = {"Lvl1", "Lvl2", "Lvl3"};

inline constexpr std::string_view ToString(GateType value) { return EnumName(value, kGateTypeNames); }

}  // namespace mw
