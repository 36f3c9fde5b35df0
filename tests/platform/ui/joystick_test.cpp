/*
 * Drives a floating joystick with scripted touches and checks what the game would read from it.
 * The fixture's constructor builds a canvas at half scale with the stick's area, background and
 * handle, and each test then feeds touch commands through Step and reads the stick's state, its
 * rectangles or the event system. Touches are given in screen pixels while the widgets are set up
 * in canvas units, so expected values convert between the two. Visibility is checked one Step
 * after the press or release that changes it.
 */
#include "ui_test_fixture.h"

#include "platform/ui/floating_joystick.h"

namespace mw {
namespace {

class JoystickTest : public UiTest {
protected:
    JoystickTest() {
        ui->SetScreenSize({540, 960});  // half scale: 1 canvas unit = 0.5 pixel
        GameObject* canvas = MakeCanvas("Canvas");
        canvas->AddComponent<CanvasScaler>();
        // 1080×960 units become 540×480 pixels from the bottom edge, so a touch at y = 300 falls
        // inside the area and one at y = 700 outside.
        Image* area = MakeWidget("StickArea", canvas, Rect(0, 0, 1080, 960));  // lower half of the screen
        area->color = Color::clear();
        Image* background = MakeWidget("Background", area->gameObject(), Rect(0, 0, 300, 300));
        Image* knob = MakeWidget("Handle", background->gameObject(), Rect(0, 0, 100, 100));
        stick = area->gameObject()->AddComponent<FloatingJoystick>();
        stick->background = background->rectTransform();
        stick->handle = knob->rectTransform();
        stick->deadZone = 0.2f;
        stick->Awake();  // the references are set after creation here; data sets them before
    }
    FloatingJoystick* stick;
};

TEST_F(JoystickTest, ShownWhereTheFingerGoesDownAndHiddenOnRelease) {
    Step();
    EXPECT_FALSE(ui->IsShown("Background"));
    Step("touch down 200 300");
    EXPECT_TRUE(stick->isPressed());
    Step();
    ASSERT_TRUE(ui->IsShown("Background"));
    Rect shown = stick->background->screenRect();
    EXPECT_EQ(shown.center(), Vector2(200, 300));
    EXPECT_FLOAT_EQ(shown.width, 150.0f);
    EXPECT_EQ(stick->Direction(), Vector2::zero());

    Step("touch up");
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    Step();
    EXPECT_FALSE(ui->IsShown("Background"));
}

// Offsets are divided by the 75 pixel radius and cut to length 1: 275 gives 75/75 = 1, 500 gives 4
// and so 1, 100 gives -1.33 and so -1. 210 gives 10/75 = 0.13, below the dead zone of 0.2, hence
// 0. 262.5 gives -37.5/75 = -0.5, which shows that values beyond the dead zone are not rescaled.
TEST_F(JoystickTest, ReportsFullRightAndZeroInsideTheDeadZone) {
    struct Case {
        Vector2 finger;
        Vector2 expected;
    };
    // The background's radius is 150 units = 75 pixels.
    for (const Case& c : {Case{{275, 300}, {1, 0}}, Case{{500, 300}, {1, 0}}, Case{{210, 300}, {0, 0}},
                          Case{{200, 262.5f}, {0, -0.5f}}, Case{{100, 300}, {-1, 0}}}) {
        // Each case presses afresh at the same point, as the stick's centre is wherever the finger
        // goes down.
        Step("touch down 200 300");
        Step("touch move " + std::to_string(c.finger.x) + " " + std::to_string(c.finger.y));
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f) << c.finger;
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f) << c.finger;
        Step("touch up");
        Step();
    }
}

TEST_F(JoystickTest, TheHandleFollowsWithinTheRange) {
    Step("touch down 200 300");
    Step("touch move 400 300");
    Step();
    // The finger is 200 pixels away but the handle stops at the radius: 150 in canvas units here,
    // 75 pixels on the screen below, so 200 + 75 = 275.
    EXPECT_EQ(stick->handle->anchoredPosition, Vector2(150, 0));
    EXPECT_EQ(stick->handle->screenRect().center(), Vector2(275, 300));
}

TEST_F(JoystickTest, AFingerOutsideItsAreaDoesNotShowIt) {
    Step("touch down 200 700");
    EXPECT_FALSE(stick->isPressed());
    Step();
    EXPECT_FALSE(ui->IsShown("Background"));
}

// A press on the stick's area (or its shown knob) is the game's; one on another widget, such as a
// button over the area, is the widget's until the frame it is released in.
TEST_F(JoystickTest, PressesOnOtherWidgetsAreTakenByThemUntilTheirRelease) {
    // In pixels the button covers x 400 to 500 and y 0 to 100, so the touch at (450, 50) hits it.
    // It lies over the area as a later sibling.
    MakeWidget("Button", stick->gameObject()->parentObject(), Rect(800, 0, 200, 200));
    struct Case {
        const char* down;
        bool taken;
    };
    for (Case c : {Case{"touch down 200 300", false}, Case{"touch down 450 50", true}, Case{"touch down 200 700", false}}) {
        Step(c.down);
        EXPECT_EQ(ui->eventSystem().pressTakenByWidget(), c.taken) << c.down;
        // This point is off the button and inside the stick's area, yet the answer must not
        // change: it is settled by where the press began, also for the press that began on
        // nothing.
        Step("touch move 210 310");
        EXPECT_EQ(ui->eventSystem().pressTakenByWidget(), c.taken) << c.down;
        Step("touch up");
        EXPECT_EQ(ui->eventSystem().pressTakenByWidget(), c.taken) << c.down << ", release frame";
        Step();
        EXPECT_FALSE(ui->eventSystem().pressTakenByWidget());
    }
}

}  // namespace
}  // namespace mw
