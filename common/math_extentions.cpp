/*
 * Folds values into ranges by magnitude or by wrapping, and rounds floats to integers.
 */
#include "common/math_extentions.h"

#include <cmath>

namespace mw {

float MathExtentions::AbsClamp(float value) {
    float a = Abs(value);
    return a < 1.0f ? a : 1.0f;
}

float MathExtentions::AbsClamp(float value, float minValue, float maxValue) { return Clamp(Abs(value), minValue, maxValue); }

int MathExtentions::Repeat(int value, int minValue, int maxValue) {
    int span = maxValue - minValue + 1;
    if (span <= 0) return minValue;
    int offset = (value - minValue) % span;
    // The remainder keeps the dividend's sign: -1 wrapped into 0..3 gives offset -1, and adding
    // the span of 4 gives 3.
    if (offset < 0) offset += span;
    return minValue + offset;
}

float MathExtentions::Repeat(float value, float minValue, float maxValue) {
    float span = maxValue - minValue;
    if (span <= 0.0f) return minValue;
    float offset = std::fmod(value - minValue, span);
    if (offset < 0.0f) offset += span;
    // Adding span to a tiny negative offset can round up to span itself, which would return the
    // excluded maxValue.
    if (offset >= span) offset = 0.0f;
    return minValue + offset;
}

int MathExtentions::ToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace mw
