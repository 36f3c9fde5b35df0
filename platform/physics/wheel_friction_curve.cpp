/*
 * Works on the slip's magnitude and puts the sign back at the end; both functions split the range
 * at the same bounds, so a change to one polynomial needs its derivative changed too.
 */
#include "platform/physics/wheel_friction_curve.h"

#include <cmath>

namespace mw {

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float value;
    if (extremumSlip > 0.0f && s < extremumSlip) {
        // Straight through the origin (no curvature there), level at the extremum.
        float t = s / extremumSlip;
        // With extremum 0.4 at 1.0, slip 0.2 gives t = 0.5 and 0.6875.
        value = extremumValue * (1.5f * t - 0.5f * t * t * t);
    } else if (s < asymptoteSlip) {
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        // Without a falling stretch the peak is held, so the curve doesn't jump at the extremum.
        value = asymptoteSlip > extremumSlip ? asymptoteValue : extremumValue;
    }
    return slip < 0.0f ? -value : value;
}

float WheelFrictionCurve::Slope(float slip) const {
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
