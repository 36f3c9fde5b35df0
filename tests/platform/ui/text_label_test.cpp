/*
 * Checks the path of a label's text from markup to glyphs on screen. The first test parses tagged
 * strings into styled runs and compares them in a printable form. The others place a label on a
 * canvas and look at the draw batches, or at the glyph rectangles after a change of alignment or
 * wrapping. Positions are in pixels with y pointing up.
 */
#include "ui_test_fixture.h"

#include "platform/render/texture.h"
#include "platform/ui/font.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_label.h"

namespace mw {
namespace {

// Turns runs into one string so that a failed comparison is readable. White is left out and the
// size is cut to a whole number: a plain white run of size 36 gives "[plain|36]", a bold one
// "[Win|b36]".
std::string Describe(const std::vector<TextRun>& runs) {
    std::ostringstream out;
    for (const TextRun& run : runs) {
        out << '[' << run.text << '|' << (run.style.bold ? "b" : "") << static_cast<int>(run.style.size);
        if (!(run.style.color == Color::white())) out << '|' << run.style.color;
        out << ']';
    }
    return out.str();
}

TEST(RichTextTest, TagsAreParsedAndMalformedOnesShownAsText) {
    TextStyle base{false, Color::white(), 36};
    struct Case {
        const char* text;
        std::vector<TextRun> expected;
    };
    // smallRed starts from small rather than base because an inner tag keeps what the outer one
    // set: in the nested case "b" is both size 20 and red.
    TextStyle bold = base, red = base, small = base, smallRed = base, yellow = base;
    bold.bold = true;
    red.color = Color::red();
    small.size = 20;
    smallRed = small;
    smallRed.color = Color::red();
    yellow.color = Color::FromBytes(255, 255, 0);
    // An unknown tag, an unreadable value or a missing ">" leaves the characters in the text with
    // the style unchanged. A valid tag that is never closed holds to the end of the string. In "a
    // <<b>c" the first "<" is text and the second one opens the tag.
    for (const Case& c : {
             Case{"plain", {{"plain", base}}},
             Case{"<b>Win</b>!", {{"Win", bold}, {"!", base}}},
             Case{"<color=#FF0000>x</color>y", {{"x", red}, {"y", base}}},
             Case{"<color=yellow>$</color>", {{"$", yellow}}},
             Case{"<size=20>a<color=red>b</color></size>c", {{"a", small}, {"b", smallRed}, {"c", base}}},
             Case{"<colour=red>x", {{"<colour=red>x", base}}},
             Case{"<color=#GG0000>x", {{"<color=#GG0000>x", base}}},
             Case{"<size=big>x", {{"<size=big>x", base}}},
             Case{"1 < 2 <b>3", {{"1 < 2 ", base}, {"3", bold}}},
             Case{"<b", {{"<b", base}}},
             Case{"a <<b>c", {{"a <", base}, {"c", bold}}},
         })
        EXPECT_EQ(Describe(RichText::Parse(c.text, base)), Describe(c.expected)) << c.text;
    EXPECT_EQ(RichText::Plain(RichText::Parse("<b>12</b> <color=red>coins", base)), "12 coins");
}

TEST_F(UiTest, ALabelDrawsItsGlyphsFromTheBundledFonts) {
    const Font* regular = ui->font(false);
    const Font* bold = ui->font(true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    // The advances must differ by letter, so a fixed-width fallback would fail here.
    EXPECT_GT(regular->GlyphFor('W').advance, regular->GlyphFor('i').advance);

    GameObject* canvas = MakeCanvas("Canvas");
    auto* label = MakeWidget<TextLabel>("Money", canvas, Rect(0, 0, 600, 100));
    // Bold and regular glyphs live in different font textures, so this one label needs two
    // batches, in the order of the text.
    label->text = "<b>12</b>3";
    label->fontSize = 48;
    ui->Draw();
    const auto& batches = ui->drawList().batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, bold->texture());
    // Each glyph is a quad of two triangles, so "12" takes 2 × 6 indices.
    EXPECT_EQ(batches[0].indexCount, 12u);  // two glyphs
    EXPECT_EQ(batches[1].texture, regular->texture());
    // Entry 1 is the label, and its text is reported without the tags.
    EXPECT_EQ(ui->VisibleWidgets()[1].text, "123");
}

TEST_F(UiTest, LabelAlignmentAndWrapping) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* label = MakeWidget<TextLabel>("Title", canvas, Rect(100, 100, 400, 300));
    label->text = "Level 12";
    label->fontSize = 40;
    ui->Layout();

    // Places the glyphs afresh on each call, so it sees the label's current text and alignment,
    // and returns the box around them. The text must give at least one glyph, because front()
    // supplies the starting values.
    auto bounds = [&] {
        Rect all = label->Place(*ui).front().rect;
        float right = all.x + all.width, top = all.y + all.height, left = all.x, bottom = all.y;
        for (const auto& g : label->Place(*ui)) {
            left = std::min(left, g.rect.x);
            bottom = std::min(bottom, g.rect.y);
            right = std::max(right, g.rect.x + g.rect.width);
            top = std::max(top, g.rect.y + g.rect.height);
        }
        return Rect(left, bottom, right - left, top - bottom);
    };
    Rect topLeft = bounds();
    // The label covers x 100 to 500 and y 100 to 400. The tolerances allow for the gap between a
    // glyph's ink and the edge of its line.
    EXPECT_NEAR(topLeft.x, 100.0f, 5.0f);
    EXPECT_NEAR(topLeft.y + topLeft.height, 400.0f, 12.0f);

    label->alignment = TextAlignment::BottomRight;
    Rect bottomRight = bounds();
    EXPECT_NEAR(bottomRight.x + bottomRight.width, 500.0f, 5.0f);
    EXPECT_NEAR(bottomRight.y, 100.0f, 15.0f);

    label->alignment = TextAlignment::Center;
    Rect centre = bounds();
    EXPECT_NEAR(centre.center().x, 300.0f, 3.0f);

    label->text = "one two three four five six";
    label->alignment = TextAlignment::TopLeft;
    Rect oneLine = bounds();
    // The unwrapped line has to be wider than the 400 pixel label, or the wrapping check below
    // would prove nothing.
    EXPECT_GT(oneLine.width, 400.0f);
    label->wordWrap = true;
    Rect wrapped = bounds();
    EXPECT_LE(wrapped.x + wrapped.width, 500.0f + 1e-3f);
    // Two lines or more are expected. The factor stays below 2 because the box follows the glyphs,
    // not the full line height.
    EXPECT_GT(wrapped.height, 1.8f * oneLine.height);
}

}  // namespace
}  // namespace mw
