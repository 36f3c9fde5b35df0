/*
 * Levels of a grid monowheel with their names. Null takes value 0, so here a level's number equals
 * its value, and ToString finds "Lvl11" at index 11, the last of twelve entries.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class GridMonowheelType : int {
    Null = 0,
    Lvl1 = 1,
    Lvl2 = 2,
    Lvl3 = 3,
    Lvl4 = 4,
    Lvl5 = 5,
    Lvl6 = 6,
    Lvl7 = 7,
    Lvl8 = 8,
    Lvl9 = 9,
    Lvl10 = 10,
    Lvl11 = 11,
};

// Names in value order.
inline constexpr std::array<std::string_view, 12> kGridMonowheelTypeNames = {"Null", "Lvl1", "Lvl2", "Lvl3", "Lvl4", "Lvl5", "Lvl6", "Lvl7", "Lvl8", "Lvl9", "Lvl10", "Lvl11"};

inline constexpr std::string_view ToString(GridMonowheelType value) { return EnumName(value, kGridMonowheelTypeNames); }

}  // namespace mw
