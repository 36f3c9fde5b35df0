#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/rect.h"

namespace mw {

class Texture;

// A TrueType font baked once into a glyph atlas (Latin-1) at a fixed pixel size;
// labels scale the glyphs to their own size.
class Font {
public:
    struct Glyph {
        Rect box;  // from the pen on the baseline, y up, in pixels at bakeSize
        Rect uv;   // in the atlas texture
        float advance = 0.0f;
    };
    static constexpr float kBakeSize = 48.0f;

    // nullptr with the error logged when the file is missing or not a font. With a cache folder the
    // baked atlas is kept there and read back by later runs; one missing, damaged or unwritable is
    // baked again, never failing the load.
    static std::unique_ptr<Font> Load(const std::string& path, const std::filesystem::path& cacheFolder = {});

    // The glyph of a code point; '?' for one the atlas lacks.
    const Glyph& GlyphFor(uint32_t codepoint) const;
    // Line metrics at bakeSize: ascent above the baseline (positive), descent below (negative).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    static constexpr uint32_t kFirst = 32;
    static constexpr uint32_t kCount = 224;  // up to U+00FF

    std::vector<Glyph> glyphs_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    std::shared_ptr<Texture> texture_;
};

}  // namespace mw
