/*
 * Expands one seed into four state words, then steps that state on each draw; NextFloat01 takes
 * its value from one NextUInt call.
 */
#include "platform/core/rng.h"

namespace mw {

static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void Rng::Seed(uint32_t seed) {
    uint64_t z = seed;
    for (uint32_t& s : s_) {  // splitmix64 spreads the seed over the state
        z += 0x9E3779B97F4A7C15ull;
        uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        s = static_cast<uint32_t>((x ^ (x >> 31)) >> 16);
    }
}

uint32_t Rng::NextUInt() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// Keeps 24 bits, which a float holds exactly; the largest draw gives 16777215 / 16777215 = 1.0, so
// the upper end is included.
float Rng::NextFloat01() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

}  // namespace mw
