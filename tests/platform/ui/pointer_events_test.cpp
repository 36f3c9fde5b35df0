/*
 * Checks which object a touch reaches and which events it gets, in what order. Each Step feeds one
 * scripted touch or none, recorders append their calls to the shared events list, and tests
 * compare the whole list, so order and absence count as much as presence. Widgets are tried first
 * and the picker for 3D objects only when none is hit. Buttons and sliders are then driven by the
 * same touches and checked through their callbacks and colours.
 */
#include "ui_test_fixture.h"

#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "tests/support/owner_state.h"

namespace mw {
namespace {

using Events = std::vector<std::string>;

TEST_F(UiTest, PressDragReleaseOverAWidgetReachItsHandlersInOrder) {
    GameObject* canvas = MakeCanvas("Canvas");
    PointerRecorder* recorder = Record(MakeWidget("Panel", canvas, Rect(100, 100, 400, 400))->gameObject());
    Step("touch down 200 200");
    EXPECT_EQ(events, (Events{"Panel.Enter", "Panel.Down"}));
    EXPECT_TRUE(ui->IsPointerOverWidget());
    Step("touch move 230 210");
    // The delta is the movement since the previous step: 230 - 200 and 210 - 200.
    EXPECT_EQ(recorder->lastDelta, Vector2(30, 10));
    Step();  // no movement: no drag
    Step("touch up");
    // The release still counts as over the widget for its own frame; the next step without a touch
    // clears it.
    EXPECT_TRUE(ui->IsPointerOverWidget());
    Step();
    EXPECT_FALSE(ui->IsPointerOverWidget());
    EXPECT_EQ(events, (Events{"Panel.Enter", "Panel.Down", "Panel.BeginDrag", "Panel.Drag", "Panel.Up", "Panel.Click",
                              "Panel.EndDrag", "Panel.Exit"}));
}

TEST_F(UiTest, ReleasingElsewhereIsNoClickAndDragsStayWithThePressedWidget) {
    GameObject* canvas = MakeCanvas("Canvas");
    Record(MakeWidget("A", canvas, Rect(0, 0, 100, 100))->gameObject());
    Record(MakeWidget("B", canvas, Rect(200, 0, 100, 100))->gameObject());
    Step("touch down 50 50");
    Step("touch move 250 50");
    Step("touch up");
    // Enter and Exit follow the finger to B, while the drag and Up stay with A. There is no Click
    // on either, as A was pressed and the release was over B.
    EXPECT_EQ(events, (Events{"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag",
                              "B.Exit"}));
}

TEST_F(UiTest, ThreeDObjectsGetEventsFromThePickerAndWidgetsCoverThem) {
    GameObject* canvas = MakeCanvas("Canvas");
    Record(MakeWidget("Button", canvas, Rect(0, 0, 100, 100))->gameObject());
    GameObject* unit = scene->CreateObject("Unit");
    Record(unit);
    std::vector<Vector2> asked;
    // The lambda refers to local variables, which outlive the steps that call it here. Recording
    // each question shows when the picker was asked at all.
    ui->eventSystem().SetPicker([&](Vector2 p) -> GameObject* {
        asked.push_back(p);
        return p.x > 500 ? unit : nullptr;
    });
    Step("touch down 600 700");
    Step("touch move 640 700");
    Step("touch up");
    EXPECT_EQ(events, (Events{"Unit.Enter", "Unit.Down", "Unit.BeginDrag", "Unit.Drag", "Unit.Up", "Unit.Click",
                              "Unit.EndDrag", "Unit.Exit"}));
    EXPECT_EQ(asked.front(), Vector2(600, 700));
    EXPECT_FALSE(ui->IsPointerOverWidget());

    events.clear();
    asked.clear();
    Step("touch down 50 50");
    Step("touch up");
    EXPECT_EQ(events, (Events{"Button.Enter", "Button.Down", "Button.Up", "Button.Click", "Button.Exit"}));
    EXPECT_TRUE(asked.empty());  // the widget was hit first
}

TEST_F(UiTest, TheTopmostRaycastTargetWins) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 1);
    Image* highBack = MakeWidget("HighBack", high, Rect(0, 0, 500, 500));
    Image* lowFront = MakeWidget("LowFront", low, Rect(0, 0, 500, 500));  // later in the scene, lower canvas
    Image* sibling1 = MakeWidget("First", high, Rect(0, 0, 200, 200));
    Image* sibling2 = MakeWidget("Second", high, Rect(100, 100, 200, 200));
    Image* child = MakeWidget("Child", sibling1->gameObject(), Rect(0, 0, 50, 50));
    ui->Layout();

    struct Case {
        Vector2 point;
        Graphic* expected;
    };
    // (150, 150) lies in First and Second, and the later sibling wins. (20, 20) is in First and
    // its child, and the child wins. At (400, 400) HighBack beats LowFront by canvas order,
    // although LowFront was created later.
    for (const Case& c : {Case{{150, 150}, sibling2}, Case{{20, 20}, child}, Case{{400, 400}, highBack},
                          Case{{700, 700}, nullptr}})
        EXPECT_EQ(ui->RaycastWidget(c.point), c.expected) << c.point;

    sibling2->raycastTarget = false;
    // No Layout is run in between: raycastTarget takes effect at once, while the deactivations
    // below are followed by a new layout.
    EXPECT_EQ(ui->RaycastWidget({150, 150}), sibling1);
    highBack->gameObject()->SetActive(false);
    sibling1->gameObject()->SetActive(false);
    ui->Layout();
    EXPECT_EQ(ui->RaycastWidget({20, 20}), lowFront);
}

TEST_F(UiTest, AButtonClicksWhenInteractableAndTintsItsGraphic) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeWidget("Play", canvas, Rect(0, 0, 200, 100));
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Step("touch down 50 50");
    EXPECT_EQ(image->tint(), button->pressedColor);
    Step("touch up");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->normalColor);

    // A button that is not interactable still receives the touch, but neither clicks nor takes the
    // pressed colour.
    button->interactable = false;
    Step("touch down 50 50");
    Step("touch up");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->disabledColor);
    EXPECT_FALSE(button->Press());
}

TEST_F(UiTest, ASliderClampsItsValueAndFollowsThePointer) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* track = MakeWidget("Volume", canvas, Rect(100, 100, 400, 40));
    auto* slider = track->gameObject()->AddComponent<Slider>();
    GameObject* fill = scene->CreateObject("Fill", track->transform());
    slider->fillRect = fill->AddComponent<RectTransform>();
    // With no size of its own the fill is as large as its anchors span, so moving anchorMax.x
    // alone sets its length.
    fill->GetComponent<RectTransform>()->sizeDelta = Vector2::zero();
    slider->minValue = 10;
    slider->maxValue = 20;
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

    struct Case {
        float set;
        float value;
    };
    for (const Case& c : {Case{15, 15}, Case{25, 20}, Case{-5, 10}, Case{12.5f, 12.5f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    }
    // Listeners get the clamped values: 25 arrives as 20 and -5 as 10.
    EXPECT_EQ(changes, (std::vector<float>{15, 20, 10, 12.5f}));
    slider->SetValue(12.5f);
    EXPECT_EQ(changes.size(), 4u);  // unchanged: no event

    slider->wholeNumbers = true;
    slider->SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider->value(), 13.0f);
    // 12.6 is rounded to 13, and (13 - 10) / (20 - 10) = 0.3 of the track is filled.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.3f);

    Step("touch down 400 120");  // three quarters along the track
    // (400 - 100) / 400 = 0.75 of the range gives 17.5, which whole numbers round to 18.
    EXPECT_FLOAT_EQ(slider->value(), 18.0f);
    // x = 900 is past the track's end at 500, but the pressed slider keeps the drag and clamps to
    // its maximum.
    Step("touch move 900 120");
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    Step("touch up");
    ui->Draw();
    Rect fillRect = slider->fillRect->screenRect();
    EXPECT_FLOAT_EQ(fillRect.width, 400.0f);
}

TEST_F(UiTest, PointerEventsReachOnlyReceiversThatMayBeCalled) {
    for (OwnerState state : kOwnerStates) {
        SCOPED_TRACE(Name(state));
        events.clear();
        // A 3D object the picker finds, as a ray cast finds a collider until the end of the frame.
        GameObject* unit = scene->CreateObject("Unit");
        PointerRecorder* recorder = Record(unit);
        ui->eventSystem().SetPicker([unit](Vector2) { return unit; });
        Put(*recorder, state);
        Step("touch down 200 200");
        // The unit is gone after the frame of the press, so the picker must stop returning its
        // pointer before the next step.
        if (state == OwnerState::Destroying) ui->eventSystem().SetPicker({});
        Step("touch move 220 200");
        Step("touch up");
        EXPECT_EQ(events.empty(), state != OwnerState::Callable) << testing::PrintToString(events);
        ui->eventSystem().SetPicker({});
        // A unit already being destroyed must not be destroyed again. The step after it lets the
        // destruction finish before the next state starts.
        if (state != OwnerState::Destroying) Object::Destroy(unit);
        Step();
    }
}

}  // namespace
}  // namespace mw
