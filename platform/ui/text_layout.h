#pragma once
#include <vector>

#include "platform/math/rect.h"
#include "platform/ui/rich_text.h"

namespace mw {

class Font;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Places the glyphs of styled runs in a rectangle: lines broken at '\n' and, with wrapping,
// at the last space that keeps the line inside the width.
class TextLayout {
public:
    struct Fonts {
        const Font* regular = nullptr;
        const Font* bold = nullptr;
    };
    struct PlacedGlyph {
        Rect rect;  // in the units of the rectangle given
        Rect uv;
        Color color;
        bool bold = false;
    };

    // pixelsPerUnit converts the runs' sizes (canvas units) to the units of rect.
    static std::vector<PlacedGlyph> Place(const std::vector<TextRun>& runs, const Fonts& fonts, const Rect& rect,
                                          TextAlignment alignment, bool wrap, float pixelsPerUnit);
};

}  // namespace mw
