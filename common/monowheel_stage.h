#pragma once
#include <array>
#include <string_view>

namespace mw {

enum class MonowheelStage : int {
    Wait = 0,
    Ride = 1,
    Shooting = 2,
};

// Names in value order.
inline constexpr std::array<std::string_view, 3> kMonowheelStageNames = {"Wait", "Ride", "Shooting"};

inline std::string_view ToString(MonowheelStage value) {
    auto index = static_cast<size_t>(value);
    return index < kMonowheelStageNames.size() ? kMonowheelStageNames[index] : std::string_view("?");
}

}  // namespace mw
