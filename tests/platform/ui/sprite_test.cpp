/*
 * Checks how named PNG sprites are loaded, cached and drawn with a radial fill. Each test writes a
 * small two-coloured PNG into a scratch folder, loads it by name through the UI system's sprite
 * loader and reads single bytes of the resulting texture. Pixels are RGBA, four bytes each; the
 * PNG is written top row first, while the loaded texture starts with the bottom row.
 */
#include "ui_test_fixture.h"

#include <stb/stb_image_write.h>

#include <filesystem>

#include "platform/render/texture.h"
#include "platform/ui/sprite_loader.h"

namespace mw {
namespace {

// A scratch asset folder with textures/NAME.png files.
class SpriteTest : public UiTest {
protected:
    // The process id in the folder name keeps test programs that run at the same time apart.
    SpriteTest() : dir(std::filesystem::temp_directory_path() / ("mw_sprites_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir / "textures");
    }
    ~SpriteTest() override { std::filesystem::remove_all(dir); }

    // A w×h opaque image whose top row is red and the rest blue.
    void WritePng(const std::string& name, int w, int h) {
        // The fill value also sets alpha to 255, so the loops write just the three colour
        // channels.
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = y == 0 ? 255 : 0;
                p[1] = 0;
                p[2] = y == 0 ? 0 : 255;
            }
        // The last argument is the row stride in bytes. A failed assertion leaves this helper, not
        // the calling test.
        ASSERT_TRUE(stbi_write_png((dir / "textures" / (name + ".png")).c_str(), w, h, 4, rgba.data(), w * 4));
    }

    std::filesystem::path dir;
};

TEST_F(SpriteTest, SpritesLoadOnceWithTheBottomRowFirst) {
    WritePng("dot", 4, 2);
    std::string error;
    auto sprite = ui->sprites().Load(dir.string(), "dot", error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->width(), 4);
    EXPECT_EQ(sprite->pixels()[0], 0);  // bottom row: blue
    // Byte 16 is the first pixel of the second row: 4 pixels of 4 bytes each.
    EXPECT_EQ(sprite->pixels()[4 * 4], 255);  // top row: red
    // The same pointer must come back, which shows that the second load is served from the cache.
    EXPECT_EQ(ui->sprites().Load(dir.string(), "dot", error), sprite);
    EXPECT_EQ(ui->sprites().NameOf(sprite.get()), "dot");

    EXPECT_EQ(ui->sprites().Load(dir.string(), "missing", error), nullptr);
    EXPECT_NE(error.find("textures/missing.png"), std::string::npos) << error;
}

TEST_F(SpriteTest, ARadiallyFilledSpriteIsMasked) {
    WritePng("ring", 8, 8);
    std::string error;
    GameObject* canvas = MakeCanvas("Canvas");
    Image* ring = MakeWidget("Ring", canvas, Rect(0, 0, 80, 80));
    ring->sprite = ui->sprites().Load(dir.string(), "ring", error);
    ring->imageType = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise
    ring->fillAmount = 0.5f;
    ui->Draw();
    ASSERT_EQ(ui->drawList().batches().size(), 1u);
    auto mask = ui->drawList().batches()[0].texture;
    // The fill is drawn through a separate mask texture, so the batch must not use the sprite
    // itself.
    ASSERT_NE(mask, ring->sprite);
    // The row stride of 8 relies on the mask having the sprite's size; the + 3 picks the alpha
    // byte.
    auto alpha = [&](int x, int y) { return mask->pixels()[(static_cast<size_t>(y) * 8 + x) * 4 + 3]; };
    // Half a turn clockwise from the top covers x = 4 to 7. The samples at x = 6 and x = 1 keep
    // clear of the dividing line.
    EXPECT_EQ(alpha(6, 4), 255);  // right half shown
    EXPECT_EQ(alpha(6, 1), 255);
    EXPECT_EQ(alpha(1, 4), 0);    // left half hidden
    EXPECT_EQ(alpha(1, 6), 0);
}

}  // namespace
}  // namespace mw
