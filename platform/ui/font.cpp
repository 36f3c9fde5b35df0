/*
 * Turns a font file into a texture atlas with metrics and one glyph record per character of a
 * fixed range. Load reads the file, then takes the packed atlas from the cache or bakes it, and
 * finally converts both pixels and glyph boxes from top-down to bottom-up coordinates. The cache
 * is an optional shortcut: when it is absent or unusable the glyphs are baked again, and the font
 * fails to load only if its file is unreadable or baking fails.
 */
#include "platform/ui/font.h"

#include <stb/stb_truetype.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "platform/core/cache_file.h"
#include "platform/core/content_hash.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace mw {
namespace {

constexpr int kAtlasSize = 1024;
constexpr uint32_t kBakeFormat = 1;  // changes whenever the baking below does

// The packed glyphs and their coverage (one byte a pixel, top row first): what baking makes.
struct Baked {
    std::vector<stbtt_packedchar> packed;
    std::vector<unsigned char> coverage;
};

std::optional<Baked> Bake(const std::vector<unsigned char>& data, int first, int count) {
    Baked baked{std::vector<stbtt_packedchar>(static_cast<size_t>(count)),
                std::vector<unsigned char>(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0)};
    stbtt_pack_context pack;
    bool ok = stbtt_PackBegin(&pack, baked.coverage.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
    // Reports failure when some glyph finds no room, so a partly filled atlas is discarded. The
    // records come out in codepoint order starting at first.
    ok = ok && stbtt_PackFontRange(&pack, data.data(), 0, Font::kBakeSize, first, count, baked.packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) return std::nullopt;
    return baked;
}

std::vector<uint8_t> ToBytes(const Baked& baked) {
    size_t glyphBytes = baked.packed.size() * sizeof(stbtt_packedchar);
    std::vector<uint8_t> bytes(glyphBytes + baked.coverage.size());
    // The glyph records are stored as raw memory, followed by the coverage; FromBytes must mirror
    // this layout.
    std::memcpy(bytes.data(), baked.packed.data(), glyphBytes);
    std::memcpy(bytes.data() + glyphBytes, baked.coverage.data(), baked.coverage.size());
    return bytes;
}

std::optional<Baked> FromBytes(const std::vector<uint8_t>& bytes, int count) {
    Baked baked{std::vector<stbtt_packedchar>(static_cast<size_t>(count)),
                std::vector<unsigned char>(static_cast<size_t>(kAtlasSize) * kAtlasSize)};
    size_t glyphBytes = baked.packed.size() * sizeof(stbtt_packedchar);
    // The size must match exactly before anything is copied, which keeps both copies within the
    // buffer.
    if (bytes.size() != glyphBytes + baked.coverage.size()) return std::nullopt;
    std::memcpy(baked.packed.data(), bytes.data(), glyphBytes);
    std::memcpy(baked.coverage.data(), bytes.data() + glyphBytes, baked.coverage.size());
    // Rejects boxes that are reversed or reach past the atlas, as their texture coordinates would
    // be meaningless. The corners are unsigned, so no test for negatives is needed.
    for (const stbtt_packedchar& c : baked.packed)
        if (c.x1 > kAtlasSize || c.y1 > kAtlasSize || c.x0 > c.x1 || c.y0 > c.y1) return std::nullopt;
    return baked;
}

// The atlas of these font bytes as an earlier run baked it, else baked now and kept for the next run.
std::optional<Baked> CachedOrBaked(const std::vector<unsigned char>& data, const std::string& path,
                                   const std::filesystem::path& cacheFolder, int first, int count) {
    // An empty folder turns caching off.
    if (cacheFolder.empty()) return Bake(data, first, count);
    // The key covers the font's bytes and every setting that shapes the atlas, so changing any of
    // them leads to a new bake instead of stale glyphs.
    uint64_t key = ContentHash::AddWords(ContentHash::kStart, data.data(), data.size());
    for (uint32_t setting : {kBakeFormat, static_cast<uint32_t>(kAtlasSize), static_cast<uint32_t>(Font::kBakeSize),
                             static_cast<uint32_t>(first), static_cast<uint32_t>(count)})
        key = ContentHash::Add(key, &setting, sizeof setting);
    CacheFile file(cacheFolder / (std::filesystem::path(path).stem().string() + ".atlas"), key);
    std::string error;
    if (std::optional<std::vector<uint8_t>> bytes = file.Read(error))
        if (std::optional<Baked> baked = FromBytes(*bytes, count)) return baked;
    if (!error.empty()) Log::Warning("Font cache: " + error + "; baked again");
    std::optional<Baked> baked = Bake(data, first, count);
    // A failed write costs just a bake in the next run, so the font is still returned.
    if (baked && !file.Write(ToBytes(*baked), error)) Log::Debug("Font cache: " + error);
    return baked;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    // Opened at the end so that tellg gives the size to allocate.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<unsigned char> data(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return {};
    return data;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, const std::filesystem::path& cacheFolder) {
    std::vector<unsigned char> data = ReadFile(path);
    stbtt_fontinfo info;
    // Index 0 picks the first font when the file is a collection.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("Font: cannot read the font file " + path);
        return nullptr;
    }
    std::optional<Baked> baked = CachedOrBaked(data, path, cacheFolder, kFirst, kCount);
    if (!baked) {
        Log::Error("Font: the glyphs of " + path + " do not fit the atlas");
        return nullptr;
    }

    auto font = std::make_unique<Font>();
    // Converts the font's own units to pixels at the bake size, the same scale as the packed
    // glyphs.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->ascent_ = ascent * scale;
    font->descent_ = descent * scale;
    font->lineGap_ = lineGap * scale;

    // The atlas is white with the coverage as alpha; texture row 0 is the bottom row.
    const std::vector<unsigned char>& coverage = baked->coverage;
    // Filling with 255 makes every pixel opaque white; the loop then overwrites just the alpha
    // byte, the fourth of each pixel. Row 0 of the coverage lands in row 1023 of the texture.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
            rgba[(static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + x) * 4 + 3] =
                coverage[static_cast<size_t>(y) * kAtlasSize + x];
    font->texture_ = Texture::FromPixels(kAtlasSize, kAtlasSize, std::move(rgba));

    const float size = kAtlasSize;
    for (const stbtt_packedchar& c : baked->packed) {
        Glyph glyph;
        // The packer measures y downwards from the baseline, the box upwards. With yoff -20 and
        // yoff2 4, the box starts at -4, below the baseline, and is 24 high.
        glyph.box = Rect(c.xoff, -c.yoff2, c.xoff2 - c.xoff, c.yoff2 - c.yoff);
        // Matches the flipped rows: a glyph in atlas rows 32 to 64 gets its lower edge at 1 -
        // 64/1024 = 0.9375 and a height of 0.03125.
        glyph.uv = Rect(c.x0 / size, 1.0f - c.y1 / size, (c.x1 - c.x0) / size, (c.y1 - c.y0) / size);
        glyph.advance = c.xadvance;
        font->glyphs_.push_back(glyph);
    }
    return font;
}

const Font::Glyph& Font::GlyphFor(uint32_t codepoint) const {
    // Characters outside the baked range show as a question mark, which must therefore lie within
    // the range itself.
    if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = '?';
    return glyphs_[codepoint - kFirst];
}

}  // namespace mw
