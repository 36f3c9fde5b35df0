/*
 * Colour value type made of four floats, with named constants, channel arithmetic and index
 * access. The operators work on alpha just as they do on r, g and b, and none of those defined
 * inline clamps, so results can leave 0..1.
 */
#pragma once
#include <ostream>

namespace mw {

// Linear RGBA colour, each channel 0..1.
struct Color {
    // A default colour is opaque black, unlike clear(), whose alpha is 0.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Green is 0.92 rather than 1, so this does not equal a pure (1, 1, 0).
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0..255 channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // Dividing by a float avoids integer division: 51 becomes 0.2. Inputs outside 0..255 are
        // not clamped.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Parses "#RRGGBB" or "#RRGGBBAA" (also without '#'); false when malformed.
    static bool TryParseHtml(const char* text, Color& out);

    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);

    // Any index other than 0, 1 or 2 reaches alpha, including negative ones.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too: red() * 0.5f gives (0.5, 0, 0, 0.5).
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(Color o) const;
};

std::ostream& operator<<(std::ostream& out, Color c);

}  // namespace mw
