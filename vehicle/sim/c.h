#pragma once

namespace mw {

// Speed-unit constants.
class C {
public:
    static constexpr float KPHMult = 3.6f;       // m/s to km/h
    static constexpr float MPHMult = 2.236936f;  // m/s to mph
};

}  // namespace mw
