/*
 * Checks where widgets end up on the screen and what is drawn for them. The tests set anchors,
 * pivots, scales, canvas modes or fill settings, run Layout, Draw or a frame, and then read screen
 * rectangles, ray casts, visible paths or the draw list's vertices. Screen coordinates have their
 * origin at the bottom left, with y going up. An unrotated, unfilled image contributes four
 * vertices, so indexes 0, 4 and 8 are the first corners of successive images.
 */
#include "ui_test_fixture.h"

#include "platform/render/camera.h"

namespace mw {
namespace {

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(UiTest, AnchorsAndPivotsUnderAScaledCanvas) {
    ui->SetScreenSize({540, 960});  // half the reference resolution
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<CanvasScaler>();  // 1080×1920, match width

    GameObject* corner = scene->CreateObject("Corner", canvas->transform());
    auto* cornerRect = corner->AddComponent<RectTransform>();
    // With both anchors and the pivot at the top right, the widget hangs from that corner: 540 -
    // 10 = 530 and 960 - 15 = 945 pixels after halving the offset. Its 100×50 pixels extend left
    // and down from there, giving (430, 895).
    cornerRect->anchorMin = cornerRect->anchorMax = cornerRect->pivot = Vector2(1, 1);
    cornerRect->anchoredPosition = Vector2(-20, -30);
    cornerRect->sizeDelta = Vector2(200, 100);

    GameObject* band = scene->CreateObject("Band", canvas->transform());
    auto* bandRect = band->AddComponent<RectTransform>();
    bandRect->anchorMin = Vector2(0, 0);
    bandRect->anchorMax = Vector2(1, 0.5f);
    // With stretched anchors sizeDelta is added to the anchored span, so -40 leaves 1080 - 40 =
    // 1040 units of width, and 0 keeps the full 960 of height.
    bandRect->sizeDelta = Vector2(-40, 0);
    band->transform()->SetLocalScale(Vector3(2, 2, 1));

    GameObject* inner = scene->CreateObject("Inner", band->transform());
    auto* innerRect = inner->AddComponent<RectTransform>();
    // The other fields keep their defaults, and the expected rectangle relies on them: centred
    // anchors and pivot, and a size of 100×100.
    innerRect->anchoredPosition = Vector2(10, 0);

    ui->Layout();
    ExpectRect(cornerRect->screenRect(), Rect(430, 895, 100, 50));
    // The band's 1040×960 canvas units, scaled ×2 about its centre (540, 480): 2080×1920 units.
    ExpectRect(bandRect->screenRect(), Rect(270 - 520, 240 - 480, 1040, 960));
    // 100×100 units at 10 units right of the band's centre, both scaled by the band: 100 pixels.
    ExpectRect(innerRect->screenRect(), Rect(270 + 10 - 50, 240 - 50, 100, 100));
}

TEST_F(UiTest, RotatedWidgetsDrawAndCatchThePointerAsTurned) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* bar = MakeWidget("Bar", canvas, Rect(400, 450, 200, 100));
    auto* rt = bar->rectTransform();
    rt->pivot = Vector2(0.5f, 0.5f);
    // Moving the pivot to the middle would shift the widget, so the position is set again to keep
    // it at x 400 to 600, y 450 to 550. The turn then goes about (500, 500).
    rt->anchoredPosition = Vector2(500, 500);
    bar->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));  // counter-clockwise on the screen
    ui->Draw();

    ExpectRect(rt->screenRect(), Rect(450, 400, 100, 200));
    // (500, 580) is above the unturned bar but inside the turned one; (580, 500) is the other way
    // round.
    EXPECT_EQ(ui->RaycastWidget({500, 580}), bar);
    EXPECT_EQ(ui->RaycastWidget({580, 500}), nullptr);
    const auto& v = ui->drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    // The corner (400, 450) is (-100, -50) from the pivot. A quarter turn counter-clockwise makes
    // that (50, -100), hence (550, 400).
    EXPECT_EQ(v[0].position, Vector2(550, 400));  // the own bottom-left corner, turned
    EXPECT_EQ(v[1].position, Vector2(550, 600));
}

TEST_F(UiTest, WorldCanvasesAreProjectedByTheCamera) {
    GameObject* overlay = MakeCanvas("Overlay");
    MakeWidget("Hud", overlay, Rect(0, 0, 10, 10))->color = Color::red();
    GameObject* bar = MakeCanvas("HealthCanvas");
    bar->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    bar->GetComponent<RectTransform>()->sizeDelta = Vector2(200, 40);
    bar->transform()->SetPosition(Vector3(1, 2, 5));
    // 200×40 units at 0.01 are 2×0.4 metres, which the projection below turns back into 200×40
    // pixels. The centre (1, 2) lands on (640, 1160), so the lower left corner is (540, 1140).
    bar->transform()->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    GameObject* fill = scene->CreateObject("Fill", bar->transform());
    auto* fillRect = fill->AddComponent<RectTransform>();
    fillRect->anchorMin = Vector2(0, 0);
    fillRect->anchorMax = Vector2(0.5f, 1);
    fillRect->sizeDelta = Vector2::zero();
    fill->AddComponent<Image>()->color = Color::green();

    ui->Draw();
    EXPECT_FALSE(ui->IsShown("HealthCanvas"));  // no camera yet

    // 100 pixels per metre around the screen centre; nothing behind z = 0.
    ui->SetWorldToScreen([](Vector3 p) -> std::optional<Vector2> {
        // An empty result means that the point cannot be seen; the canvas and its children are
        // then not shown.
        if (p.z < 0.0f) return std::nullopt;
        return Vector2(540 + p.x * 100, 960 + p.y * 100);
    });
    ui->Draw();
    ExpectRect(bar->GetComponent<RectTransform>()->screenRect(), Rect(540, 1140, 200, 40));
    ExpectRect(fillRect->screenRect(), Rect(540, 1140, 100, 40));
    const auto& v = ui->drawList().vertices();
    // Two images of four vertices each: the world canvas itself has no graphic, only its Fill
    // does.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color, Color::green());  // world canvases under the screen ones
    EXPECT_EQ(v[4].color, Color::red());

    bar->transform()->SetPosition(Vector3(1, 2, -5));
    ui->Draw();
    EXPECT_FALSE(ui->IsShown("Fill"));
}

TEST_F(UiTest, WorldCanvasesFollowTheMainCameraByDefault) {
    GameObject* eye = scene->CreateObject("Eye");
    // No projection is set in this test, so the camera is found by its tag. The sign straight
    // ahead of it lands on the screen's centre, and behind it is not shown.
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* sign = MakeCanvas("Sign");
    sign->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    sign->transform()->SetPosition(Vector3(0, 0, 10));
    ui->Layout();
    ASSERT_TRUE(ui->IsShown("Sign"));
    EXPECT_EQ(sign->GetComponent<RectTransform>()->screenRect().center(), Vector2(540, 960));
    sign->transform()->SetPosition(Vector3(0, 0, -10));
    ui->Layout();
    EXPECT_FALSE(ui->IsShown("Sign"));
}

TEST_F(UiTest, CanvasScalerMatchesWidthHeightOrABlend) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // A scaler without a game object is enough, since ScaleFor works from its own fields and the
    // screen size passed in.
    CanvasScaler scaler;
    // On 1080×1080 the width ratio is 1 and the height ratio 1080/1920 = 0.5625. A match of 0.5
    // blends them geometrically, √(1 × 0.5625) = 0.75, where a plain average would give 0.78. On
    // 2160×3840 both ratios are 2, so the match makes no difference.
    for (const Case& c : {Case{{540, 960}, 0.0f, 0.5f}, Case{{1080, 1080}, 0.0f, 1.0f}, Case{{1080, 1080}, 1.0f, 0.5625f},
                          Case{{1080, 1080}, 0.5f, 0.75f}, Case{{2160, 3840}, 0.3f, 2.0f}}) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen << " match " << c.match;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1080, 1080}), 1.5f);
}

TEST_F(UiTest, VisibleWidgetsListsShownWidgetsWithPathsAndLabels) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* win = MakeWidget("WinScreen", canvas, Rect(0, 0, 1080, 1920));
    Image* lose = MakeWidget("LoseScreen", canvas, Rect(0, 0, 1080, 1920));
    MakeWidget("Next", win->gameObject(), Rect(100, 200, 300, 100));
    lose->gameObject()->SetActive(false);
    engine.Frame();

    std::vector<std::string> paths;
    for (const auto& widget : ui->VisibleWidgets()) paths.push_back(widget.path);
    // Parents come before their children, and the inactive LoseScreen is left out. IsShown below
    // also accepts just the end of a path.
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/WinScreen", "Canvas/WinScreen/Next"}));
    EXPECT_TRUE(ui->IsShown("WinScreen/Next"));
    EXPECT_FALSE(ui->IsShown("LoseScreen"));

    canvas->GetComponent<Canvas>()->SetEnabled(false);
    engine.Frame();
    EXPECT_TRUE(ui->VisibleWidgets().empty());
}

TEST_F(UiTest, DrawListFollowsCanvasOrderThenHierarchy) {
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* bottom = MakeCanvas("Bottom", 0);
    MakeWidget("A", top, Rect(0, 0, 10, 10))->color = Color::red();
    Image* parent = MakeWidget("B", bottom, Rect(0, 0, 10, 10));
    parent->color = Color::green();
    MakeWidget("C", parent->gameObject(), Rect(0, 0, 5, 5))->color = Color::blue();
    engine.Frame();
    EXPECT_TRUE(ui->drawList().vertices().empty()) << "no renderer, no draw list";
    EXPECT_TRUE(ui->IsShown("C")) << "but laid out";

    ui->FillDrawList();  // as a renderer joining now does
    const auto& vertices = ui->drawList().vertices();
    // Three images of four vertices. Bottom's widgets come first although Top was created earlier,
    // and the parent B precedes its child C.
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices[0].color, Color::green());
    EXPECT_EQ(vertices[4].color, Color::blue());
    EXPECT_EQ(vertices[8].color, Color::red());
}

TEST_F(UiTest, ImageFillsHorizontallyAndRadially) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* bar = MakeWidget("Bar", canvas, Rect(100, 100, 200, 50));
    bar->imageType = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    ui->Draw();
    const auto& v = ui->drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, Vector2(100, 100));
    EXPECT_EQ(v[2].position, Vector2(150, 150));
    // A quarter of 200 pixels is 50, so the bar ends at x = 150. The texture coordinate stops at
    // 0.25 as well: the picture is cut off, not squeezed.
    EXPECT_EQ(v[2].uv, Vector2(0.25f, 1.0f));

    bar->fillOrigin = 1;  // from the right
    ui->Draw();
    // The same 50 pixels now lie at the right end, from 250 to 300.
    EXPECT_EQ(ui->drawList().vertices()[0].position, Vector2(250, 100));

    // A quarter clockwise from the top of a square: the top-right quadrant.
    Image* dial = MakeWidget("Dial", canvas, Rect(0, 0, 100, 100));
    // Hidden so that the draw list holds the dial's vertices only.
    bar->gameObject()->SetActive(false);
    dial->imageType = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = 2;
    dial->fillAmount = 0.25f;
    ui->Draw();
    // Without this an empty draw list would pass the loop below unnoticed.
    ASSERT_FALSE(ui->drawList().vertices().empty());
    for (const auto& vertex : ui->drawList().vertices()) {
        EXPECT_GE(vertex.position.x, 50.0f - 1e-3f);
        EXPECT_GE(vertex.position.y, 50.0f - 1e-3f);
    }
}

}  // namespace
}  // namespace mw
