#pragma once
#include <array>
#include <string_view>

namespace mw {

enum class GateType : int {
    Lvl1 = 0,
    Lvl2 = 1,
    Lvl3 = 2,
};

// Names in value order.
inline constexpr std::array<std::string_view, 3> kGateTypeNames = {"Lvl1", "Lvl2", "Lvl3"};

inline std::string_view ToString(GateType value) {
    auto index = static_cast<size_t>(value);
    return index < kGateTypeNames.size() ? kGateTypeNames[index] : std::string_view("?");
}

}  // namespace mw
