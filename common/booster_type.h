#pragma once
#include <array>
#include <string_view>

namespace mw {

enum class BoosterType : int {
    Rocket = 0,
    Mine = 1,
    Blades = 2,
};

// Names in value order.
inline constexpr std::array<std::string_view, 3> kBoosterTypeNames = {"Rocket", "Mine", "Blades"};

inline std::string_view ToString(BoosterType value) {
    auto index = static_cast<size_t>(value);
    return index < kBoosterTypeNames.size() ? kBoosterTypeNames[index] : std::string_view("?");
}

}  // namespace mw
