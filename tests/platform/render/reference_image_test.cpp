// The render check page, drawn headless at each quality level, against committed reference images:
// whatever the renderer does to be cheaper, a player must see the same picture.
// MW_WRITE_REFERENCES=1 writes the references instead of comparing (after a change meant to be seen).
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;  // the page is laid out landscape
constexpr int kHeight = 360;
constexpr int kFrames = 45;  // the particles and the trail grown
// Tolerance: rounding and filtering may move a few channel values, never the picture.
constexpr int kChannelSlack = 24;
constexpr double kMaxPixelsOff = 0.005;  // fraction of pixels beyond the slack
constexpr double kMaxMeanDifference = 0.5;

struct Difference {
    double pixelsOff = 0.0;  // fraction with a channel further than kChannelSlack
    double mean = 0.0;       // mean of each pixel's largest channel difference
};

Difference Compare(const std::vector<uint8_t>& a, const unsigned char* b, int pixels) {
    Difference d;
    long off = 0;
    double sum = 0.0;
    for (int i = 0; i < pixels; ++i) {
        int largest = 0;
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a[i * 4 + c] - b[i * 4 + c]));
        sum += largest;
        if (largest > kChannelSlack) ++off;
    }
    d.pixelsOff = static_cast<double>(off) / pixels;
    d.mean = sum / pixels;
    return d;
}

// A checker texture, so the textured path of the lit shader is on the page too.
std::shared_ptr<Texture> Checker() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t v = (x + y) % 2 ? 255 : 90;
            rgba.insert(rgba.end(), {v, v, 255, 255});
        }
    auto texture = Texture::FromPixels(8, 8, std::move(rgba));
    texture->filterLinear = false;
    return texture;
}

struct ReferenceCase {
    const char* name;
    int quality;
};

class ReferenceImageTest : public ::testing::TestWithParam<ReferenceCase> {
protected:
    // The page's last frame, RGBA top row first; empty without OpenGL.
    std::vector<uint8_t> DrawRenderCheck(int quality) {
        int index = engine.SceneIndexOf("RenderCheck");
        EXPECT_TRUE(engine.LoadSceneNow(index)) << engine.lastSceneError();
        RenderSystem* renderer = RenderSystem::Create(RenderConfig{kWidth, kHeight, true, false});
        if (!renderer) return {};
        Transform* eye = engine.activeScene().Find("Main Camera")->transform();
        eye->SetPosition({0.0f, 6.0f, -11.0f});  // near enough that shadows and facets fill many pixels
        eye->LookAt({0.0f, 0.5f, 1.0f});
        GameObject* box = engine.activeScene().CreateObject("CheckerBox");
        box->transform()->SetPosition({1.0f, 2.5f, -3.0f});
        box->transform()->SetRotation(Quaternion::Euler(30.0f, 40.0f, 0.0f));
        box->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared("cube");
        auto material = std::make_shared<Material>();
        material->mainTexture = Checker();
        box->AddComponent<MeshRenderer>()->sharedMaterial = material;
        QualitySettings::SetQualityLevel(quality);
        for (int i = 0; i < kFrames; ++i) engine.Frame();
        int width = 0, height = 0;
        return renderer->ReadPixels(width, height);
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_P(ReferenceImageTest, RenderCheckPageLooksAsItsReference) {
    const ReferenceCase& c = GetParam();
    std::vector<uint8_t> frame = DrawRenderCheck(c.quality);
    if (frame.empty()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
    fs::path reference = fs::path(MW_TEST_SOURCE_DIR) / "references" / (std::string(c.name) + ".png");
    const char* write = std::getenv("MW_WRITE_REFERENCES");
    if (write && std::string(write) == "1") {
        fs::create_directories(reference.parent_path());
        ASSERT_TRUE(stbi_write_png(reference.c_str(), kWidth, kHeight, 4, frame.data(), kWidth * 4));
        GTEST_SKIP() << "wrote " << reference;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* expected = stbi_load(reference.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(expected, nullptr) << reference << " is missing or not a PNG";
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    Difference d = Compare(frame, expected, width * height);
    stbi_image_free(expected);
    fs::path actual = fs::path(MW_TEST_BIN_DIR) / (std::string(c.name) + "_actual.png");
    if (d.pixelsOff > kMaxPixelsOff || d.mean > kMaxMeanDifference)
        stbi_write_png(actual.c_str(), kWidth, kHeight, 4, frame.data(), kWidth * 4);
    EXPECT_LE(d.pixelsOff, kMaxPixelsOff) << "frame written to " << actual;
    EXPECT_LE(d.mean, kMaxMeanDifference) << "frame written to " << actual;
}

INSTANTIATE_TEST_SUITE_P(Qualities, ReferenceImageTest,
                         ::testing::Values(ReferenceCase{"render_check_low", 0}, ReferenceCase{"render_check_medium", 1},
                                           ReferenceCase{"render_check_high", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mw
