/*
 * Breaks styled runs into lines and positions their glyphs in a rectangle. Text is decoded to
 * codepoints, each becomes an item with a font and scale, and BreakLines collects these into lines
 * with a running width. Place then stacks the lines downwards from a top edge set by the
 * alignment. Items point at the styles inside the caller's runs, so the runs must outlive the
 * lines.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/font.h"

namespace mw {
namespace {

struct Item {
    uint32_t codepoint;
    const TextStyle* style;
    const Font* font;
    float scale;  // pixels per baked pixel
    float x = 0.0f;
};

struct Line {
    std::vector<Item> items;
    float width = 0.0f;
    float maxScale = 0.0f;
};

// Decodes UTF-8; a broken sequence gives U+FFFD.
std::vector<uint32_t> Decode(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation or
        // invalid byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9 that is 3, and (3 << 6) | 0x29
        // gives U+00E9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so a valid character right behind it
        // is still decoded.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

float Advance(const Item& item) { return item.font->GlyphFor(item.codepoint).advance * item.scale; }

void Append(Line& line, Item item) {
    // The item's x is the line width before it is added, so appending to another line also
    // repositions it.
    item.x = line.width;
    line.width += Advance(item);
    line.maxScale = std::max(line.maxScale, item.scale);
    line.items.push_back(item);
}

// Moves the words after the line's last space to a new line; false when there is no space to break at.
bool BreakAtLastSpace(Line& line, Line& next) {
    auto space = std::find_if(line.items.rbegin(), line.items.rend(), [](const Item& i) { return i.codepoint == ' '; });
    // A space at index 0 is refused too, as breaking there would leave an empty line.
    if (space == line.items.rend() || space == line.items.rbegin() + static_cast<long>(line.items.size()) - 1) return false;
    // Converts the reverse position to an index: in "ab cd" the space is 2 from the end, so 5 - 1
    // - 2 = 2. The space itself is then dropped from both lines.
    size_t index = line.items.size() - 1 - static_cast<size_t>(space - line.items.rbegin());
    for (size_t k = index + 1; k < line.items.size(); ++k) Append(next, line.items[k]);
    line.items.resize(index);
    line.width = line.items.empty() ? 0.0f : line.items.back().x + Advance(line.items.back());
    // Recomputed because the largest glyph may have moved to the next line.
    line.maxScale = 0.0f;
    for (const Item& i : line.items) line.maxScale = std::max(line.maxScale, i.scale);
    return true;
}

std::vector<Line> BreakLines(const std::vector<TextRun>& runs, const TextLayout::Fonts& fonts, float width, bool wrap,
                             float pixelsPerUnit, float baseScale) {
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        const Font* font = run.style.bold && fonts.bold ? fonts.bold : fonts.regular;
        float scale = run.style.size * pixelsPerUnit / Font::kBakeSize;
        for (uint32_t cp : Decode(run.text)) {
            if (cp == '\n') {
                // A blank line takes its height from the run that holds its newline.
                if (lines.back().maxScale == 0.0f) lines.back().maxScale = scale;
                lines.emplace_back();
                continue;
            }
            Item item{cp, &run.style, font, scale};
            Line& line = lines.back();
            // Spaces never cause a break, so they may run past the edge. A word with no space
            // before it stays on the line and overflows.
            if (wrap && cp != ' ' && line.width + Advance(item) > width) {
                Line next;
                if (BreakAtLastSpace(line, next)) lines.push_back(std::move(next));
            }
            // Must ask for lines.back() again, since the push may have moved the lines and left
            // the line reference dangling.
            Append(lines.back(), item);
        }
    }
    for (Line& line : lines)
        if (line.maxScale == 0.0f) line.maxScale = baseScale;
    return lines;
}

}  // namespace

std::vector<TextLayout::PlacedGlyph> TextLayout::Place(const std::vector<TextRun>& runs, const Fonts& fonts,
                                                       const Rect& rect, TextAlignment alignment, bool wrap,
                                                       float pixelsPerUnit) {
    std::vector<PlacedGlyph> placed;
    if (!fonts.regular || runs.empty()) return placed;
    float baseScale = runs.front().style.size * pixelsPerUnit / Font::kBakeSize;
    std::vector<Line> lines = BreakLines(runs, fonts, rect.width, wrap, pixelsPerUnit, baseScale);

    const Font& metrics = *fonts.regular;
    float lineHeightBaked = metrics.ascent() - metrics.descent() + metrics.lineGap();
    float totalHeight = 0.0f;
    for (const Line& line : lines) totalHeight += lineHeightBaked * line.maxScale;

    int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
    float top = rect.y + rect.height;
    // With height 100 and a total of 40, the top is at 70 and the bottom at 30, leaving equal
    // margins.
    if (row == 1) top = rect.y + (rect.height + totalHeight) * 0.5f;
    if (row == 2) top = rect.y + totalHeight;

    for (const Line& line : lines) {
        // Each line is sized by its largest scale, and mixed sizes share one baseline.
        float baseline = top - metrics.ascent() * line.maxScale;
        top -= lineHeightBaked * line.maxScale;
        // With 40 units to spare, the columns start at 0, 20 and 40.
        float left = rect.x + (rect.width - line.width) * 0.5f * column;
        for (const Item& item : line.items) {
            const Font::Glyph& glyph = item.font->GlyphFor(item.codepoint);
            // Glyphs without ink, such as spaces, need no quad; their advance is already in the
            // later x values.
            if (glyph.box.width <= 0.0f || glyph.box.height <= 0.0f) continue;
            Rect box(left + item.x + glyph.box.x * item.scale, baseline + glyph.box.y * item.scale,
                     glyph.box.width * item.scale, glyph.box.height * item.scale);
            placed.push_back({box, glyph.uv, item.style->color, item.font == fonts.bold});
        }
    }
    return placed;
}

}  // namespace mw
