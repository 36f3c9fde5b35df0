#pragma once
#include <array>
#include <string_view>

namespace mw {

enum class GroundType : int {
    Default = 0,
    Asphalt = 1,
    Ground = 2,
    Sand = 3,
    Gravel = 4,
    Dirt = 5,
    Desert = 6,
};

// Names in value order.
inline constexpr std::array<std::string_view, 7> kGroundTypeNames = {"Default", "Asphalt", "Ground", "Sand", "Gravel", "Dirt", "Desert"};

inline std::string_view ToString(GroundType value) {
    auto index = static_cast<size_t>(value);
    return index < kGroundTypeNames.size() ? kGroundTypeNames[index] : std::string_view("?");
}

}  // namespace mw
