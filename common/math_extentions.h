#pragma once

namespace mw {

// Clamping, wrapping and rounding helpers shared by the game and the vehicle code.
struct MathExtentions {
    static float Clamp(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    static float Clamp(float value, float minValue, float maxValue) {
        return value < minValue ? minValue : (value > maxValue ? maxValue : value);
    }
    static int Clamp(int value, int minValue, int maxValue) {
        return value < minValue ? minValue : (value > maxValue ? maxValue : value);
    }
    static float AbsClamp(float value);
    static float AbsClamp(float value, float minValue, float maxValue);
    static float Abs(float value) { return value < 0.0f ? -value : value; }
    static int Abs(int value) { return value < 0 ? -value : value; }
    // Wraps into minValue..maxValue inclusive, by steps of maxValue - minValue + 1.
    static int Repeat(int value, int minValue, int maxValue);
    // Wraps into minValue up to below maxValue, by steps of maxValue - minValue.
    static float Repeat(float value, float minValue, float maxValue);
    // Nearest integer, halves to the even neighbour.
    static int ToInt(float value);
};

}  // namespace mw
