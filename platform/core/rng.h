#pragma once
#include <cstdint>

namespace mw {

// Seedable uniform generator (xoshiro128**), the same sequence on every machine.
class Rng {
public:
    explicit Rng(uint32_t seed = 0) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextUInt();
    float NextFloat01();  // [0, 1]

private:
    uint32_t s_[4];
};

}  // namespace mw
