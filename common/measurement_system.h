/*
 * Two measurement systems, KM as 0 and Mile as 1, with ToString reading the name stored at that
 * index.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class MeasurementSystem : int {
    KM = 0,
    Mile = 1,
};

// Names in value order.
inline constexpr std::array<std::string_view, 2> kMeasurementSystemNames = {"KM", "Mile"};

inline constexpr std::string_view ToString(MeasurementSystem value) { return EnumName(value, kMeasurementSystemNames); }

}  // namespace mw
