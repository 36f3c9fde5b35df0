/*
 * States numbered 0 to 3 in the same order as their names, so ToString(TurnsStates::Alarm) yields
 * the fourth entry, "Alarm".
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class TurnsStates : int {
    Off = 0,
    Left = 1,
    Right = 2,
    Alarm = 3,
};

// Names in value order.
inline constexpr std::array<std::string_view, 4> kTurnsStatesNames = {"Off", "Left", "Right", "Alarm"};

inline constexpr std::string_view ToString(TurnsStates value) { return EnumName(value, kTurnsStatesNames); }

}  // namespace mw
