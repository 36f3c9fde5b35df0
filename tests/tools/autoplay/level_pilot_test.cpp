// The pilot's thumb on a small hand-made level: where it drags for what it sees.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/ui_system.h"
#include "tools/autoplay/finger.h"
#include "tools/autoplay/level_pilot.h"
#include "tools/autoplay/level_view.h"

namespace mw {
namespace {

class LevelPilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiSystem::Get().SetScreenSize({540, 960});
        engine.ResetScene("Road");
        rider = GameObject::Create("Monowheel");
        GameObject::Create("MultiplierChain")->transform()->SetPosition(Vector3(0, 0, 100));
    }

    GameObject* Place(const std::string& name, const std::string& tag, Vector3 at) {
        GameObject* object = GameObject::Create(name);
        object->SetTag(tag);
        object->transform()->SetPosition(at);
        return object;
    }

    // The pilot's frames with the rider at that place, heading that way: the finger's offset from
    // where it went down, or nullopt when it is lifted.
    std::optional<Vector2> DragFor(Vector3 at, float headingDegrees, int frames = 3) {
        rider->transform()->SetPosition(at);
        rider->transform()->SetRotation(Quaternion::Euler(0, headingDegrees, 0));
        LevelView view;
        EXPECT_TRUE(view.Open(engine.activeScene()));
        for (int frame = 0; frame < frames; ++frame) {
            view.Look(engine.activeScene(), static_cast<float>(frame) / 60.0f);
            pilot.Play(view, finger, static_cast<float>(frame) / 60.0f);
            engine.Frame();
        }
        if (Input::touchCount() == 0 || !finger.isDown()) return std::nullopt;
        return Input::GetTouch(0).position - finger.pressedAt();
    }

    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    GameObject* rider = nullptr;
    LevelPilot pilot;
    Finger finger;
};

TEST_F(LevelPilotTest, RidesStraightUpTheRoadTowardTheGoal) {
    std::optional<Vector2> drag = DragFor(Vector3(0, 0, 0), 0.0f);
    ASSERT_TRUE(drag);
    EXPECT_NEAR(drag->x, 0.0f, 1.0f);
    EXPECT_GT(drag->y, 150.0f) << "pushed past the stick's rim";
}

TEST_F(LevelPilotTest, SteersBackTowardTheRoadsMiddle) {
    struct Case {
        float x, heading;
        float sign;  // of the sideways drag
    };
    for (Case c : {Case{4, 0, -1}, Case{-4, 0, 1}, Case{0, 30, -1}, Case{0, -30, 1}}) {
        SCOPED_TRACE(std::to_string(c.x) + " m, " + std::to_string(c.heading) + " degrees");
        std::optional<Vector2> drag = DragFor(Vector3(c.x, 0, 0), c.heading);
        ASSERT_TRUE(drag);
        EXPECT_GT(drag->x * c.sign, 20.0f);
        EXPECT_GT(drag->y, 0.0f) << "still riding on";
    }
}

TEST_F(LevelPilotTest, GoesRoundAPondInTheLaneBySideNearerTheMiddle) {
    GameObject* pond = Place("Pond", "Water", Vector3(-1.5f, 0, 8));
    pond->AddComponent<BoxCollider>()->size = Vector3(5, 0.1f, 4);
    std::optional<Vector2> drag = DragFor(Vector3(0, 0, 0), 0.0f);
    ASSERT_TRUE(drag);
    EXPECT_GT(drag->x, 20.0f) << "right of the pond: its right edge is nearer the middle";
}

TEST_F(LevelPilotTest, LetsGoToShootAnEnemyItFacesAndTurnsTowardOneItDoesNot) {
    GameObject* enemy = Place("Enemy", "Enemy", Vector3(0, 0, 10));
    EXPECT_FALSE(DragFor(Vector3(0, 0, 0), 0.0f)) << "faced: the finger is lifted";
    EXPECT_TRUE(pilot.standing());
    enemy->transform()->SetPosition(Vector3(6, 0, 8));
    pilot = LevelPilot();
    std::optional<Vector2> drag = DragFor(Vector3(0, 0, 0), 0.0f);
    ASSERT_TRUE(drag) << "not faced: it rides to turn";
    EXPECT_GT(drag->x, 20.0f);
    enemy->transform()->SetPosition(Vector3(0, 0, 30));
    pilot = LevelPilot();
    drag = DragFor(Vector3(0, 0, 0), 0.0f);
    ASSERT_TRUE(drag) << "too far to shoot at";
    enemy->transform()->SetPosition(Vector3(0.5f, 0, -8));
    pilot = LevelPilot();
    drag = DragFor(Vector3(0, 0, 0), 0.0f);
    ASSERT_TRUE(drag) << "one behind is outridden";
    EXPECT_NEAR(drag->x, 0.0f, 1.0f) << "straight on";
}

TEST_F(LevelPilotTest, BacksOffWhenHeldAgainstAWall) {
    std::optional<Vector2> pushing = DragFor(Vector3(0, 0, 0), 0.0f, 30);
    ASSERT_TRUE(pushing);
    EXPECT_GT(pushing->y, 0.0f) << "half a second still: it keeps pushing";
    pilot = LevelPilot();
    std::optional<Vector2> backing = DragFor(Vector3(0, 0, 0), 0.0f, 90);
    ASSERT_TRUE(backing);
    EXPECT_LT(backing->y, 0.0f) << "a second and a half without moving: it drags down";
}

}  // namespace
}  // namespace mw
