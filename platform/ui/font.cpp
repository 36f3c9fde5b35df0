/*
 * Loads a font file, packs its glyphs into one texture with stb_truetype and answers lookups by
 * code point. Load converts the library's y-down boxes and top-first rows to the y-up layout used
 * here, and returns a font only once everything has succeeded.
 */
#include "platform/ui/font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace mw {
namespace {

constexpr int kAtlasSize = 1024;

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // An unreadable file leaves data empty, which is tested first because the parser would read
    // its header.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("Font: cannot read the font file " + path);
        return nullptr;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    bool ok = stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
    ok = ok && stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) {
        Log::Error("Font: the glyphs of " + path + " do not fit the atlas");
        return nullptr;
    }

    auto font = std::make_unique<Font>();
    // Converts font units to pixels at the bake size, so the line metrics match the packed glyphs.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->ascent_ = ascent * scale;
    font->descent_ = descent * scale;
    font->lineGap_ = lineGap * scale;

    // The atlas is white with the coverage as alpha; texture row 0 is the bottom row.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    // Rows are flipped: coverage row 0, the top, lands in texture row 1023.
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
            rgba[(static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + x) * 4 + 3] =
                coverage[static_cast<size_t>(y) * kAtlasSize + x];
    font->texture_ = Texture::FromPixels(kAtlasSize, kAtlasSize, std::move(rgba));

    const float size = kAtlasSize;
    for (const stbtt_packedchar& c : packed) {
        Glyph glyph;
        // Offsets run downwards from the baseline: yoff -30 and yoff2 5 give a box from y -5 with
        // height 35.
        glyph.box = Rect(c.xoff, -c.yoff2, c.xoff2 - c.xoff, c.yoff2 - c.yoff);
        // The flip makes the glyph's lower edge y1 the smaller v, 1 - y1 / 1024.
        glyph.uv = Rect(c.x0 / size, 1.0f - c.y1 / size, (c.x1 - c.x0) / size, (c.y1 - c.y0) / size);
        glyph.advance = c.xadvance;
        // Glyphs must stay in code point order, because GlyphFor indexes by codepoint - kFirst.
        font->glyphs_.push_back(glyph);
    }
    return font;
}

const Font::Glyph& Font::GlyphFor(uint32_t codepoint) const {
    if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = '?';
    return glyphs_[codepoint - kFirst];
}

}  // namespace mw
