#pragma once
#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"

namespace mw {

// The rich-text label: text with <b>, <i>, <color=..>, <size=N> tags, drawn in the bundled font.
// Labels do not catch the pointer unless raycastTarget is set, so a button's caption leaves it the click.
class TextLabel : public Graphic {
    MW_TYPE(TextLabel)
public:
    TextLabel() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;  // canvas units
    bool bold = false;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = false;
    bool richText = true;

    template <class R>
    static void Reflect(R& r) {
        ReflectGraphic(r);
        r.Field("text", &TextLabel::text)
            .Field("fontSize", &TextLabel::fontSize)
            .Field("bold", &TextLabel::bold)
            .Field("alignment", &TextLabel::alignment)
            .Field("wordWrap", &TextLabel::wordWrap)
            .Field("richText", &TextLabel::richText)
            .Method("SetText", &TextLabel::SetText);
    }

    void SetText(const std::string& value) { text = value; }
    // The styled runs of the text (tags applied), and the text as shown.
    std::vector<TextRun> runs() const;
    std::string shownText() const { return RichText::Plain(runs()); }

    void Draw(DrawList2D& list, UiSystem& ui) override;
    // The glyphs as the last layout placed them, in screen pixels (their bounds when rotated).
    std::vector<TextLayout::PlacedGlyph> Place(UiSystem& ui) const;

private:
    std::vector<TextLayout::PlacedGlyph> PlaceLocal(UiSystem& ui) const;  // in own units
};

}  // namespace mw
