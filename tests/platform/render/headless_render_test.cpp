/*
 * Draws a white ground and a red box under a sun without a window to look at, then reads the
 * pixels back to check colours, shadow, fog, overlays and screenshots. SetUp makes the renderer
 * and the scene, engine.Frame() draws, and ReadPixels or Screenshot fetches the result. At picks
 * single pixels, for scene objects at a spot found by projecting a world point through the camera,
 * so the tests need not know where an object lands in the image. A change to quality, meshes or
 * overlays shows in the pixels after another Frame. Where no OpenGL context can be made the tests
 * are skipped.
 */
#include <unistd.h>

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"

namespace mw {
namespace {

struct Pixel {
    int r, g, b;
    // Runs from 0 to 765, the scale of the brightness limits in the tests.
    int brightness() const { return r + g + b; }
};

class HeadlessRenderTest : public ::testing::Test {
protected:
    // Done here and not in a constructor because GTEST_SKIP returns from the function it stands
    // in, and a skip in SetUp also keeps the test body from running with a null renderer.
    void SetUp() override {
        renderer = RenderSystem::Create(RenderConfig{320, 240, true, false});
        if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context can be created on this machine (see the log)";
        Scene& scene = engine.activeScene();
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0.0f, 5.0f, -10.0f});
        cameraObject->transform()->LookAt(Vector3::zero());
        camera = cameraObject->AddComponent<Camera>();
        // Pure blue is the mark of the sky: tests compare with exactly (0, 0, 255), so nothing
        // else in the scene should have that colour.
        camera->backgroundColor = Color(0.0f, 0.0f, 1.0f);

        GameObject* sun = scene.CreateObject("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(45.0f, 90.0f, 0.0f));  // shining towards +x and down
        Light* light = sun->AddComponent<Light>();
        light->lightType = LightType::Directional;
        // The light asks for shadows, but the quality level decides whether they are drawn.
        light->shadows = LightShadows::Soft;

        AddShape("Ground", "plane", Vector3::zero(), Color::white());
        // The cube is 1 high, so a centre at 0.5 stands it on the ground at y 0.
        AddShape("Box", "cube", Vector3(0.0f, 0.5f, 0.0f), Color::red());
    }
    void AddShape(const char* name, const char* mesh, Vector3 position, Color color) {
        GameObject* object = engine.activeScene().CreateObject(name);
        object->transform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(mesh);
        // A material per shape, so colouring one leaves the others alone, while the mesh is the
        // one shared under its name.
        auto material = std::make_shared<Material>();
        material->color = color;
        object->AddComponent<MeshRenderer>()->sharedMaterial = material;
    }
    // The frame's pixel at screen point (x, y) from the bottom-left.
    Pixel At(const std::vector<uint8_t>& pixels, int width, int height, Vector3 screen) {
        // Rows are stored from the top while screen y counts up from the bottom: at a height of
        // 240, y 30 is row 209. The point must lie on the screen, as the index is not checked
        // against the image.
        int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
        // Four bytes a pixel; the fourth, alpha, is left out of the result.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    RenderSystem* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(HeadlessRenderTest, ScreenshotShowsTheSceneNotJustTheSky) {
    engine.Frame();
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
    std::string path = (std::filesystem::temp_directory_path() /
                        ("mw_headless_render_" + std::to_string(::getpid()) + ".png")).string();
    // Clears a leftover of the same name, so the file read below can only come from this
    // Screenshot call.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer->Screenshot(path));

    int width = 0, height = 0, channels = 0;
    // The 4 makes stb_image give four channels whatever the file holds, so the loop below can step
    // by 4; channels receives the file's own count.
    unsigned char* png = stbi_load(path.c_str(), &width, &height, &channels, 4);
    // Removed before the assertion, which would leave the function and the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(png, nullptr) << "the screenshot is not a readable PNG";
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    int notSky = 0;
    for (int i = 0; i < width * height; ++i)
        if (!(png[i * 4] == 0 && png[i * 4 + 1] == 0 && png[i * 4 + 2] == 255)) ++notSky;
    stbi_image_free(png);
    // A quarter of 320 by 240 is 19200 pixels that are not exactly the background colour.
    EXPECT_GT(notSky, width * height / 4);
    // More than one, so that neither the ground nor the box can be missing.
    EXPECT_GT(renderer->lastFrameStats().meshInstances, 1);
}

TEST_F(HeadlessRenderTest, ObjectsAreLitInTheirColour) {
    engine.Frame();
    int width, height;
    std::vector<uint8_t> pixels = renderer->ReadPixels(width, height);
    // The middle of the box's front face at z -0.5, the side towards the camera at z -10.
    Pixel box = At(pixels, width, height, camera->WorldToScreenPoint({0.0f, 0.5f, -0.5f}));
    EXPECT_GT(box.r, 60);
    // Lighting changes how bright the red is, so the test asks for its share over green and not
    // for an exact value.
    EXPECT_LT(box.g, box.r / 3);
    Pixel ground = At(pixels, width, height, camera->WorldToScreenPoint({-3.0f, 0.0f, 2.0f}));
    EXPECT_GT(ground.brightness(), 300);  // white ground in the sun
    // Three below the top edge, y 237, is row 2 of the image. The z is not used by At.
    Pixel sky = At(pixels, width, height, {5.0f, static_cast<float>(height - 3), 0.0f});
    EXPECT_EQ(sky.b, 255);
    EXPECT_EQ(sky.r, 0);
}

TEST_F(HeadlessRenderTest, TheSunCastsAShadowAtQualityLevelsWithShadows) {
    // The sun comes down at 45 degrees, so the 1 high box, whose side is at x 0.5, throws its
    // shadow to about x 1.5; 1.1 lies within it.
    Vector3 inShadow(1.1f, 0.0f, 0.0f);  // beside the box, away from the sun
    QualitySettings::SetQualityLevel(2);
    engine.Frame();
    int width, height;
    std::vector<uint8_t> pixels = renderer->ReadPixels(width, height);
    Pixel shadowed = At(pixels, width, height, camera->WorldToScreenPoint(inShadow));
    // The mirrored point on the sunny side: same ground, same distance from the camera, so the
    // shadow is what tells the two apart.
    Pixel sunlit = At(pixels, width, height, camera->WorldToScreenPoint({-1.1f, 0.0f, 0.0f}));
    EXPECT_LT(shadowed.brightness(), sunlit.brightness() * 3 / 4);

    QualitySettings::SetQualityLevel(0);  // "Low": no shadows
    engine.Frame();
    pixels = renderer->ReadPixels(width, height);
    // The camera has not moved, so this is the same pixel as in the shadowed frame.
    Pixel unshadowed = At(pixels, width, height, camera->WorldToScreenPoint(inShadow));
    EXPECT_GT(unshadowed.brightness(), shadowed.brightness() + 60);
}

// A road far into the fog is drawn from a tiled cube with the fog blended from the tiles' corners;
// the same road from a mesh of its own (not the shared cube) gets the fog at every pixel.
TEST_F(HeadlessRenderTest, FogFromTheCornersOfABigBoxsTilesLooksAsFogPerPixel) {
    Scene& scene = engine.activeScene();
    auto* environment = scene.CreateObject("Environment")->AddComponent<RenderEnvironment>();
    environment->fog = true;
    environment->fogColor = Color(0.9f, 0.6f, 0.3f);
    environment->fogStart = 40.0f;
    environment->fogEnd = 120.0f;
    environment->Apply();
    GameObject* road = scene.CreateObject("Road");
    // The top lies at y -0.05, just under the ground, so the two surfaces do not share a plane.
    // Along z the road runs from 0 to 150, past the end of the fog at 120.
    road->transform()->SetPosition({0.0f, -0.55f, 75.0f});
    road->transform()->SetLocalScale({12.0f, 1.0f, 150.0f});
    auto* filter = road->AddComponent<MeshFilter>();
    filter->sharedMesh = Primitives::Shared("cube");
    auto grey = std::make_shared<Material>();
    grey->color = Color(0.35f, 0.35f, 0.4f);
    road->AddComponent<MeshRenderer>()->sharedMaterial = grey;
    camera->transform()->SetPosition({0.0f, 12.0f, -2.0f});
    camera->transform()->LookAt({0.0f, 0.0f, 50.0f});

    for (int quality : {0, 1}) {
        QualitySettings::SetQualityLevel(quality);
        // The round before left the road with a mesh of its own; without this line the second
        // level would compare per-pixel fog with itself.
        filter->sharedMesh = Primitives::Shared("cube");
        engine.Frame();
        int width, height;
        std::vector<uint8_t> tiled = renderer->ReadPixels(width, height);
        // Read before the next Frame, after which the figures are those of the other drawing.
        int64_t tiledTriangles = renderer->lastFrameStats().triangles;
        // The same shape in a separate mesh object, which the renderer does not take for the
        // shared cube and so does not tile.
        filter->sharedMesh = Primitives::Cube();
        engine.Frame();
        std::vector<uint8_t> perPixel = renderer->ReadPixels(width, height);
        EXPECT_GT(tiledTriangles, renderer->lastFrameStats().triangles) << "the road was not tiled";

        Pixel near = At(perPixel, width, height, camera->WorldToScreenPoint({0.0f, 0.0f, 15.0f}));
        Pixel far = At(perPixel, width, height, camera->WorldToScreenPoint({0.0f, 0.0f, 110.0f}));
        // Guards the comparison: the near point lies short of the fog's start and the far one
        // close to its end, and if they looked alike, equal frames would prove nothing.
        EXPECT_GT(std::abs(far.r - near.r) + std::abs(far.b - near.b), 60) << "no fog to compare";
        // Off by at most 3 % of the fog colour (1-2 levels here) and rounding, but for a few pixels of
        // the road's far edge, which its tiles cover a little differently.
        int off = 0;
        double sum = 0.0;
        // Steps through channels, not pixels: 320 x 240 x 4 = 307200 values, of which fewer than 8
        // may be off by more than 5 levels.
        for (size_t i = 0; i < tiled.size(); ++i) {
            int difference = std::abs(tiled[i] - perPixel[i]);
            if (difference > 5) ++off;
            sum += difference;
        }
        EXPECT_LT(off, 8) << "quality " << quality;
        EXPECT_LT(sum / static_cast<double>(tiled.size()), 0.5) << "quality " << quality;
    }
}

TEST_F(HeadlessRenderTest, OverlaysAreDrawnOverTheView) {
    DrawList2D overlay;
    overlay.AddRect(Rect(10, 10, 40, 40), Color::green());
    // The renderer is handed the address of a local, so the overlay has to be removed before the
    // test returns.
    renderer->AddOverlay(&overlay);
    engine.Frame();
    int width, height;
    std::vector<uint8_t> pixels = renderer->ReadPixels(width, height);
    // The middle of the rectangle from 10 to 50 both ways; overlay y runs up from the bottom like
    // screen y.
    Pixel inside = At(pixels, width, height, {30.0f, 30.0f, 0.0f});
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    renderer->RemoveOverlay(&overlay);
    engine.Frame();
    pixels = renderer->ReadPixels(width, height);
    EXPECT_NE(At(pixels, width, height, {30.0f, 30.0f, 0.0f}).g, 255);
}

// Plain-colour and textured batches take different shaders: each must keep its own look in any order.
TEST_F(HeadlessRenderTest, OverlayBatchesWithAndWithoutTextureBlendTheirOwnColours) {
    auto red = Texture::FromPixels(1, 1, {255, 0, 0, 255});
    DrawList2D overlay;
    // A white sheet over the whole view gives the half-transparent rectangles a known backdrop.
    // Plain and textured then alternate, so the renderer must switch both ways.
    overlay.AddRect(Rect(0, 0, 320, 240), Color::white());
    overlay.AddRect(Rect(10, 10, 40, 40), Color::white(), red);
    overlay.AddRect(Rect(60, 10, 40, 40), Color(0.0f, 0.0f, 1.0f, 0.5f));
    overlay.AddRect(Rect(110, 10, 40, 40), Color(1.0f, 1.0f, 1.0f, 0.5f), red);
    renderer->AddOverlay(&overlay);
    engine.Frame();
    int width, height;
    std::vector<uint8_t> pixels = renderer->ReadPixels(width, height);
    // Half blue over white gives 0.5 x 255, about 128, in red and green and keeps blue at 255;
    // half red does the same for green and blue. The x values hit the middles of the three
    // rectangles, and 200 lies beside them on the white.
    struct Case {
        float x;
        Pixel expected;
    } cases[] = {{30, {255, 0, 0}}, {80, {128, 128, 255}}, {130, {255, 128, 128}}, {200, {255, 255, 255}}};
    for (const Case& c : cases) {
        Pixel seen = At(pixels, width, height, {c.x, 30.0f, 0.0f});
        EXPECT_NEAR(seen.r, c.expected.r, 2) << "at x " << c.x;
        EXPECT_NEAR(seen.g, c.expected.g, 2) << "at x " << c.x;
        EXPECT_NEAR(seen.b, c.expected.b, 2) << "at x " << c.x;
    }
    renderer->RemoveOverlay(&overlay);
}

TEST_F(HeadlessRenderTest, ScreenshotToAnUnwritablePathFails) {
    engine.Frame();
    // The folder does not exist. A frame has been drawn, so the path is what makes this fail, and
    // the failure comes back as false.
    EXPECT_FALSE(renderer->Screenshot("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace mw
