/*
 * Stage values 0 to 2 select their own names; a number outside that range prints as "?" instead of
 * reading past the array.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class MonowheelStage : int {
    Wait = 0,
    Ride = 1,
    Shooting = 2,
};

// Names in value order.
inline constexpr std::array<std::string_view, 3> kMonowheelStageNames = {"Wait", "Ride", "Shooting"};

inline constexpr std::string_view ToString(MonowheelStage value) { return EnumName(value, kMonowheelStageNames); }

}  // namespace mw
