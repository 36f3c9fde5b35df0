/*
 * Ties each car light to a number and a name; ToString indexes the name array by value, so both
 * lists must keep the same order.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class CarLightType : int {
    Main = 0,
    Brake = 1,
    TurnLeft = 2,
    TurnRight = 3,
    Reverse = 4,
};

// Names in value order.
inline constexpr std::array<std::string_view, 5> kCarLightTypeNames = {"Main", "Brake", "TurnLeft", "TurnRight", "Reverse"};

inline constexpr std::string_view ToString(CarLightType value) { return EnumName(value, kCarLightTypeNames); }

}  // namespace mw
