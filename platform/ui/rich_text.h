#pragma once
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace mw {

struct TextStyle {
    bool bold = false;
    Color color = Color::white();
    float size = 36.0f;  // canvas units
};

// A piece of text with one style.
struct TextRun {
    std::string text;
    TextStyle style;
};

// The label markup: <b>..</b>, <i>..</i> (drawn upright), <color=#RRGGBB[AA]> or <color=name>..</color>,
// <size=N>..</size>. A tag that is not one of these, or has a bad value, is kept as text.
class RichText {
public:
    static std::vector<TextRun> Parse(const std::string& text, const TextStyle& base);
    // The text without its tags.
    static std::string Plain(const std::vector<TextRun>& runs);
    // black, blue, green, orange, purple, red, white, yellow, grey/gray, or #RRGGBB[AA].
    static bool ParseColor(const std::string& value, Color& out);
};

}  // namespace mw
