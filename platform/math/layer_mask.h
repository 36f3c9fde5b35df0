/*
 * Bit-set value type that converts implicitly to and from int32_t, so a plain 3 means layers 0 and
 * 1, not layer 3.
 */
#pragma once
#include <cstdint>

namespace mw {

// A set of the 32 object layers, one bit each.
struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}
    constexpr operator int32_t() const { return value; }

    static constexpr LayerMask Everything() { return LayerMask(-1); }
    static constexpr LayerMask Nothing() { return LayerMask(0); }
    // The layer must be 0..31; the unsigned shift lets layer 31 reach the sign bit.
    static constexpr LayerMask Of(int layer) { return LayerMask(static_cast<int32_t>(1u << layer)); }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(value) >> layer & 1u) != 0;
    }
};

}  // namespace mw
