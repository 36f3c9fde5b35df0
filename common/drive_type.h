#pragma once
#include <array>
#include <string_view>

namespace mw {

enum class DriveType : int {
    FWD = 0,
    RWD = 1,
    AWD = 2,
};

// Names in value order.
inline constexpr std::array<std::string_view, 3> kDriveTypeNames = {"FWD", "RWD", "AWD"};

inline std::string_view ToString(DriveType value) {
    auto index = static_cast<size_t>(value);
    return index < kDriveTypeNames.size() ? kDriveTypeNames[index] : std::string_view("?");
}

}  // namespace mw
