#include "platform/ui/text_label.h"

#include "platform/core/serializer.h"
#include "platform/render/draw_list_2d.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace mw {

MW_REGISTER_TYPE(TextLabel);

std::vector<TextRun> TextLabel::runs() const {
    TextStyle base{bold, drawnColor(), fontSize};
    if (!richText) return {TextRun{text, base}};
    return RichText::Parse(text, base);
}

std::vector<TextLayout::PlacedGlyph> TextLabel::Place(UiSystem& ui) const {
    const RectTransform* rt = rectTransform();
    TextLayout::Fonts fonts{ui.font(false), ui.font(true)};
    return TextLayout::Place(runs(), fonts, rt->screenRect(), alignment, wordWrap, rt->pixelScale().y);
}

void TextLabel::Draw(DrawList2D& list, UiSystem& ui) {
    if (text.empty()) return;
    const Font* regular = ui.font(false);
    const Font* boldFont = ui.font(true);
    for (const TextLayout::PlacedGlyph& glyph : Place(ui)) {
        const Font* font = glyph.bold && boldFont ? boldFont : regular;
        list.AddRect(glyph.rect, glyph.color, font->texture(), glyph.uv);
    }
}

}  // namespace mw
