// A font's baked atlas is kept in the cache folder and read back; a damaged or unwritable cache is
// baked again and never fails the load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/font.h"
#include "tests/support/temp_dir.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

const std::string kFontFile = std::string(MW_TEST_ASSET_DIR) + "/fonts/DejaVuSans.ttf";

// What a label uses of a font: the metrics, each glyph's box, place in the atlas and advance, the atlas.
void ExpectSameFont(const Font& font, const Font& expected) {
    EXPECT_EQ(font.ascent(), expected.ascent());
    EXPECT_EQ(font.descent(), expected.descent());
    // A failed ASSERT leaves only this helper, not the calling test, so the first differing glyph
    // also skips the atlas comparison below. Floats are compared exactly because an atlas read
    // back must equal the baked one.
    for (uint32_t c = 32; c < 256; ++c) {
        const Font::Glyph& a = font.GlyphFor(c);
        const Font::Glyph& b = expected.GlyphFor(c);
        ASSERT_TRUE(a.box.x == b.box.x && a.box.y == b.box.y && a.box.width == b.box.width && a.box.height == b.box.height &&
                    a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.advance == b.advance)
            << "glyph " << c;
    }
    EXPECT_TRUE(font.texture()->pixels() == expected.texture()->pixels());
}

// The tests inspect and damage the cache through this path, so it has to match the name Font::Load
// gives the file: the font file's stem with the extension .atlas, directly in the folder.
fs::path AtlasIn(const fs::path& folder) { return folder / "DejaVuSans.atlas"; }

TEST(FontCacheTest, TheFirstLoadKeepsTheAtlasAndTheNextReadsItBack) {
    fs::path folder = test::MakeTempDir("font-cache");
    // Loaded without a folder, this font is the reference for both the load that writes the cache
    // and the one that reads it.
    std::unique_ptr<Font> baked = Font::Load(kFontFile);
    ASSERT_TRUE(baked);
    std::unique_ptr<Font> first = Font::Load(kFontFile, folder);
    ASSERT_TRUE(first && fs::exists(AtlasIn(folder)));
    // Taken between the two cached loads, so an unchanged time afterwards shows that the second
    // one did not write the file.
    auto written = fs::last_write_time(AtlasIn(folder));
    std::unique_ptr<Font> second = Font::Load(kFontFile, folder);
    ASSERT_TRUE(second);
    EXPECT_EQ(fs::last_write_time(AtlasIn(folder)), written) << "read back, not baked again";
    ExpectSameFont(*first, *baked);
    ExpectSameFont(*second, *baked);
}

// One way to spoil a cache file. The name becomes the suffix of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

void Rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
    std::string bytes;
    {
        // The inner scope closes the reader before the same file is truncated for writing.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    change(bytes);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next load opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedFontCacheTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFontCacheTest, IsBakedAgainAndMendedWithAWarning) {
    fs::path folder = test::MakeTempDir("font-cache-damaged");
    std::unique_ptr<Font> baked = Font::Load(kFontFile, folder);
    ASSERT_TRUE(baked);
    GetParam().apply(AtlasIn(folder));
    // Capturing starts after the first bake and the damage, so only the load that meets the
    // damaged file is counted.
    LogCapture log;
    std::unique_ptr<Font> again = Font::Load(kFontFile, folder);
    ASSERT_TRUE(again);
    ExpectSameFont(*again, *baked);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "baked again"), 1);
    LogCapture mended;
    ASSERT_TRUE(Font::Load(kFontFile, folder));
    EXPECT_EQ(mended.Count(LogLevel::Warning), 0) << "the damaged file was replaced";
}

// Each case breaks the file differently. ChangedByte keeps the length and flips bits of the middle
// byte, and since the XOR mask is not zero the byte does change. NotACacheFile overwrites the
// first four bytes at equal length, and LongerThanSaid leaves everything intact but adds four
// bytes.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFontCacheTest,
                         ::testing::Values(
                             Damage{"CutShort", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
                             Damage{"Empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
                             Damage{"ChangedByte", [](const fs::path& f) { Rewrite(f, [](std::string& b) { b[b.size() / 2] ^= 0x5a; }); }},
                             Damage{"NotACacheFile", [](const fs::path& f) { Rewrite(f, [](std::string& b) { b.replace(0, 4, "JUNK"); }); }},
                             Damage{"LongerThanSaid", [](const fs::path& f) { Rewrite(f, [](std::string& b) { b += "more"; }); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontCacheTest, AFolderThatCannotBeWrittenStillGivesTheFont) {
    fs::path folder = test::MakeTempDir("font-cache-unwritable");
    fs::path notAFolder = folder / "file";
    // A regular file stands where the folder should be, so nothing can be created beneath it,
    // whatever the user's rights.
    std::ofstream(notAFolder) << "x";
    LogCapture log;
    std::unique_ptr<Font> font = Font::Load(kFontFile, notAFolder);
    ASSERT_TRUE(font);
    ExpectSameFont(*font, *Font::Load(kFontFile));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace mw
