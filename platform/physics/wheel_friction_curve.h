#pragma once
#include <cmath>

namespace mw {

// Tyre grip against slip: rises from 0 to the extremum, falls (or rises) to the asymptote and stays
// flat beyond it. Two cubic pieces with zero slope at the extremum and at the asymptote; odd in slip.
// The value is a friction coefficient: force = value × stiffness × load.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;    // slip of the most grip: a ratio forwards, radians sideways
    float extremumValue = 1.0f;   // friction coefficient there
    float asymptoteSlip = 0.8f;   // slip from which the grip stays flat
    float asymptoteValue = 0.5f;  // friction coefficient there and beyond
    float stiffness = 1.0f;       // factor on both values (the surface's grip)

    // Curve value at the slip, stiffness not applied; the sign follows the slip.
    float Evaluate(float slip) const;
    // d Evaluate / d slip, stiffness not applied (even in slip).
    float Slope(float slip) const;
    // The largest value the curve reaches.
    float PeakValue() const { return extremumValue > asymptoteValue ? extremumValue : asymptoteValue; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
            .Field("extremumValue", &WheelFrictionCurve::extremumValue)
            .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
            .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
            .Field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

// Inline: the tyre model evaluates curves dozens of times a wheel and step.
inline float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float value;
    if (extremumSlip > 0.0f && s < extremumSlip) {
        // Straight through the origin (no curvature there), level at the extremum.
        float t = s / extremumSlip;
        value = extremumValue * (1.5f * t - 0.5f * t * t * t);
    } else if (s < asymptoteSlip) {
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        value = asymptoteSlip > extremumSlip ? asymptoteValue : extremumValue;
    }
    return slip < 0.0f ? -value : value;
}

inline float WheelFrictionCurve::Slope(float slip) const {
    float s = std::fabs(slip);
    if (extremumSlip > 0.0f && s < extremumSlip) {
        float t = s / extremumSlip;
        return extremumValue * 1.5f * (1.0f - t * t) / extremumSlip;
    }
    if (s < asymptoteSlip) {
        float width = asymptoteSlip - extremumSlip;
        float t = (s - extremumSlip) / width;
        return (asymptoteValue - extremumValue) * 6.0f * t * (1.0f - t) / width;
    }
    return 0.0f;
}

}  // namespace mw
