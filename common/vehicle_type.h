/*
 * Vehicle kinds with None at 0, so a zero-initialised VehicleType reads as None; ToString looks
 * names up by value, which ties the array's order to the enum.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

namespace mw {

enum class VehicleType : int {
    None = 0,
    Car = 1,
    CarWithTrailer = 2,
    Truck = 3,
    Trailer = 4,
    TruckWithTrailer = 5,
};

// Names in value order.
inline constexpr std::array<std::string_view, 6> kVehicleTypeNames = {"None", "Car", "CarWithTrailer", "Truck", "Trailer", "TruckWithTrailer"};

inline constexpr std::string_view ToString(VehicleType value) { return EnumName(value, kVehicleTypeNames); }

}  // namespace mw
