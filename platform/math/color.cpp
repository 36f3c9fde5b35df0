/*
 * Parses hex colours, blends them and compares them with a tolerance.
 */
#include "platform/math/color.h"

#include <cstring>

#include "platform/math/mathf.h"

namespace mw {

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts six or eight hex digits with an optional leading '#'. On failure out is left unchanged;
// text must not be null.
bool Color::TryParseHtml(const char* text, Color& out) {
    if (*text == '#') ++text;
    size_t length = std::strlen(text);
    if (length != 6 && length != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < length / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = hi * 16 + lo;
    }
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// Clamping t keeps the result between a and b; LerpUnclamped can go past either end.
Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Color Color::LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

// The tolerance absorbs float rounding, so equality isn't transitive.
bool Color::operator==(Color o) const {
    return Mathf::Abs(r - o.r) < 1e-5f && Mathf::Abs(g - o.g) < 1e-5f && Mathf::Abs(b - o.b) < 1e-5f &&
           Mathf::Abs(a - o.a) < 1e-5f;
}

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace mw
