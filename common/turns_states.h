#pragma once
#include <array>
#include <string_view>

namespace mw {

enum class TurnsStates : int {
    Off = 0,
    Left = 1,
    Right = 2,
    Alarm = 3,
};

// Names in value order.
inline constexpr std::array<std::string_view, 4> kTurnsStatesNames = {"Off", "Left", "Right", "Alarm"};

inline std::string_view ToString(TurnsStates value) {
    auto index = static_cast<size_t>(value);
    return index < kTurnsStatesNames.size() ? kTurnsStatesNames[index] : std::string_view("?");
}

}  // namespace mw
