#pragma once
#include <array>
#include <string_view>

namespace mw {

enum class MeasurementSystem : int {
    KM = 0,
    Mile = 1,
};

// Names in value order.
inline constexpr std::array<std::string_view, 2> kMeasurementSystemNames = {"KM", "Mile"};

inline std::string_view ToString(MeasurementSystem value) {
    auto index = static_cast<size_t>(value);
    return index < kMeasurementSystemNames.size() ? kMeasurementSystemNames[index] : std::string_view("?");
}

}  // namespace mw
