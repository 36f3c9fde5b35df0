/*
 * Ground kinds and their names, matched by position: a kind inserted in the middle needs its name
 * at the same place, or ToString returns a neighbour's name.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/enum_names.h"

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

inline constexpr std::string_view ToString(GroundType value) { return EnumName(value, kGroundTypeNames); }

}  // namespace mw
