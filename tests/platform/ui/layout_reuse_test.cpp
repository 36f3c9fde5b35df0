/*
 * Checks that widget layouts are reused while nothing changed and redone when something did. A
 * reused layout is recognised by an unchanged layoutSerial or by Layout returning false; a redone
 * one is compared with a panel built in the changed state from the start. The other tests change
 * the screen size, sibling order, activity or parent layout between layouts and read the result
 * through rectangles and ray casts. Those reads reflect the last layout, so a change needs Layout
 * or a frame before it is checked.
 */
#include <cstring>
#include <functional>

#include "ui_test_fixture.h"

namespace mw {
namespace {

// Compares bytes instead of using a tolerance, so even a last-bit rounding difference, or 0
// against -0, counts as a different layout.
bool SameBits(Rect a, Rect b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; }

// A panel on a canvas with a button inside it, the panel scaled and turned a little.
struct Panel {
    GameObject* canvas;
    RectTransform* panel;
    RectTransform* button;
};

class LayoutReuseTest : public UiTest {
protected:
    Panel MakePanel(const std::string& name, Vector2 at) {
        GameObject* canvas = MakeCanvas(name);
        canvas->AddComponent<CanvasScaler>();
        Image* panel = MakeWidget("Panel", canvas, Rect(at.x, at.y, 400, 300));
        // Scale and rotation on the parent make the button's screen rectangle depend on the whole
        // chain above it, not just on its own fields.
        panel->transform()->SetLocalScale(Vector3(1.25f, 1.25f, 1));
        panel->transform()->SetLocalEulerAngles(Vector3(0, 0, 7));
        Image* button = MakeWidget("Button", panel->gameObject(), Rect(30, 40, 120, 60));
        // Stretched anchors tie the button's size to the panel's: its width is 120 + 0.5 × 400 =
        // 320 units and its height 60 + 300 = 360. A new panel size therefore has to reach the
        // button too.
        button->rectTransform()->anchorMax = Vector2(0.5f, 1);
        return {canvas, panel->rectTransform(), button->rectTransform()};
    }
};

TEST_F(LayoutReuseTest, ALayoutStandsWhileNothingMoved) {
    Panel a = MakePanel("A", {100, 200});
    ui->Layout();
    uint64_t panelSerial = a.panel->layoutSerial();
    uint64_t buttonSerial = a.button->layoutSerial();
    Rect button = a.button->screenRect();

    EXPECT_FALSE(a.button->Layout(*a.panel)) << "nothing changed: the last layout stands";
    // Whole frames lay the interface out as well, and they must not redo it either.
    for (int frame = 0; frame < 3; ++frame) engine.Frame();
    EXPECT_EQ(a.panel->layoutSerial(), panelSerial);
    EXPECT_EQ(a.button->layoutSerial(), buttonSerial);
    EXPECT_TRUE(SameBits(a.button->screenRect(), button));
}

// Each change, made to one of two equal panels after both were laid out, gives the layout the
// other panel gets when built with the change from the start, bit for bit.
TEST_F(LayoutReuseTest, AChangeIsLaidOutAsAFreshLayoutWouldBe) {
    struct Case {
        const char* change;
        std::function<void(Panel&)> apply;
    };
    const Case cases[] = {
        {"button anchoredPosition", [](Panel& p) { p.button->anchoredPosition = Vector2(31, 40); }},
        {"button sizeDelta", [](Panel& p) { p.button->sizeDelta = Vector2(120, 61); }},
        {"button anchorMin", [](Panel& p) { p.button->anchorMin = Vector2(0.1f, 0); }},
        {"button anchorMax", [](Panel& p) { p.button->anchorMax = Vector2(1, 1); }},
        {"button pivot", [](Panel& p) { p.button->pivot = Vector2(0.5f, 0.5f); }},
        {"button scale", [](Panel& p) { p.button->transform()->SetLocalScale(Vector3(2, 1, 1)); }},
        {"button rotation", [](Panel& p) { p.button->transform()->SetLocalEulerAngles(Vector3(0, 0, 30)); }},
        {"panel sizeDelta", [](Panel& p) { p.panel->sizeDelta = Vector2(500, 300); }},
        {"panel rotation", [](Panel& p) { p.panel->transform()->SetLocalEulerAngles(Vector3(0, 0, -4)); }},
        {"canvas scaler", [](Panel& p) { p.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f; }},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty scene, so panels of earlier cases can neither cover this
        // one nor be hit by its ray cast.
        engine.ResetScene("Ui");
        scene = &engine.activeScene();
        // The width ratio is 720/1080 = 0.667 and the height ratio 1600/1920 = 0.833, so switching
        // the match from width to height changes the scale.
        ui->SetScreenSize({720, 1600});  // not the scaler's reference: its match matters
        Panel changed = MakePanel("Changed", {100, 200});
        ui->Layout();
        uint64_t before = changed.button->layoutSerial();
        c.apply(changed);
        ui->Layout();
        EXPECT_NE(changed.button->layoutSerial(), before) << c.change;
        // The centre of a turned rectangle's bounding box is the rectangle's own centre, so this
        // point is inside the button at any angle. The ray cast comes before the equal second
        // panel exists, which would lie at the same place.
        Vector2 inside = changed.button->screenRect().center();
        EXPECT_EQ(ui->RaycastWidget(inside), changed.button->GetComponent<Graphic>()) << c.change;

        Panel fresh = MakePanel("Fresh", {100, 200});
        // Applied before this panel's first layout, so no earlier result can be reused for it.
        c.apply(fresh);
        ui->Layout();
        EXPECT_TRUE(SameBits(changed.button->screenRect(), fresh.button->screenRect())) << c.change;
        EXPECT_TRUE(SameBits(changed.button->rect(), fresh.button->rect())) << c.change;
    }
}

TEST_F(LayoutReuseTest, TheScreenSizeReachesEveryWidget) {
    Panel a = MakePanel("A", {100, 200});
    ui->Layout();
    Rect before = a.button->screenRect();
    ui->SetScreenSize({540, 960});
    ui->Layout();
    // Halving the screen width halves the canvas scale, although no field of the panel or the
    // button was touched.
    EXPECT_NEAR(a.button->screenRect().width, before.width * 0.5f, 1e-3f);
}

TEST_F(LayoutReuseTest, ReorderedSiblingsChangeWhichWidgetIsOnTop) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* under = MakeWidget("Under", canvas, Rect(0, 0, 100, 100));
    Image* over = MakeWidget("Over", canvas, Rect(0, 0, 100, 100));
    engine.Frame();
    EXPECT_EQ(ui->RaycastWidget({50, 50}), over);
    // Only the order changes here; both rectangles stay equal, so comparing rectangles alone would
    // miss it.
    under->transform()->SetAsLastSibling();
    engine.Frame();
    EXPECT_EQ(ui->RaycastWidget({50, 50}), under);
}

TEST_F(LayoutReuseTest, AWidgetBackFromARootPlaceIsLaidOutInItsParentAgain) {
    Panel a = MakePanel("A", {100, 200});
    ui->Layout();
    Rect inPanel = a.button->screenRect();
    // This replaces the button's layout with one for a root place. The panel has not changed
    // since, so Layout must notice that the button's last result did not come from this parent and
    // return true.
    a.button->LayoutAsRoot({1080, 1920}, 1.0f);
    EXPECT_TRUE(a.button->Layout(*a.panel));
    EXPECT_TRUE(SameBits(a.button->screenRect(), inPanel));
}

TEST_F(LayoutReuseTest, WidgetsAddedShownOrHiddenBetweenFramesAreFound) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* panel = MakeWidget("Panel", canvas, Rect(0, 0, 500, 500));
    engine.Frame();
    // The new child covers only part of an already laid out panel, and it is hit first because
    // children lie over their parent.
    Image* late = MakeWidget("Late", panel->gameObject(), Rect(10, 10, 50, 50));
    engine.Frame();
    EXPECT_EQ(ui->RaycastWidget({20, 20}), late);
    late->gameObject()->SetActive(false);
    engine.Frame();
    EXPECT_EQ(ui->RaycastWidget({20, 20}), panel);
    EXPECT_FALSE(ui->IsShown("Late"));
}

}  // namespace
}  // namespace mw
