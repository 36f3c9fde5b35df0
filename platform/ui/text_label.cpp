/*
 * Turns the label's text into styled runs, lays them out in the rectangle's own units, and maps
 * the glyphs to the screen. Draw and Place share PlaceLocal, so both start from the same layout,
 * and both need the RectTransform to be laid out first.
 */
#include "platform/ui/text_label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/serializer.h"
#include "platform/render/draw_list_2d.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace mw {

MW_REGISTER_TYPE(TextLabel);

std::vector<TextRun> TextLabel::runs() const {
    TextStyle base{bold, drawnColor(), fontSize};
    // Without rich text the whole string is one run and its tags show as typed.
    if (!richText) return {TextRun{text, base}};
    return RichText::Parse(text, base);
}

std::vector<TextLayout::PlacedGlyph> TextLabel::PlaceLocal(UiSystem& ui) const {
    TextLayout::Fonts fonts{ui.font(false), ui.font(true)};
    return TextLayout::Place(runs(), fonts, rectTransform()->rect(), alignment, wordWrap, 1.0f);
}

std::vector<TextLayout::PlacedGlyph> TextLabel::Place(UiSystem& ui) const {
    const RectTransform* rt = rectTransform();
    std::vector<TextLayout::PlacedGlyph> glyphs = PlaceLocal(ui);
    for (TextLayout::PlacedGlyph& glyph : glyphs) {
        Vector2 low = rt->LocalToScreen(glyph.rect.min()), high = rt->LocalToScreen(glyph.rect.max());
        glyph.rect = Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                          std::abs(high.y - low.y));
    }
    return glyphs;
}

void TextLabel::Draw(DrawList2D& list, UiSystem& ui) {
    if (text.empty()) return;
    const RectTransform* rt = rectTransform();
    const Font* regular = ui.font(false);
    const Font* boldFont = ui.font(true);
    // Without a regular font the layout returns no glyphs, so the font used in the loop is not
    // null.
    for (const TextLayout::PlacedGlyph& glyph : PlaceLocal(ui)) {
        const Font* font = glyph.bold && boldFont ? boldFont : regular;
        Vector2 corners[4];
        // Mapping all four corners lets the quad follow rotation.
        rt->ScreenCorners(glyph.rect, corners);
        list.AddQuad(corners, glyph.color, font->texture(), glyph.uv);
    }
}

}  // namespace mw
