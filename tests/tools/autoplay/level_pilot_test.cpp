// The pilot's thumb on a small hand-made level: where it drags for what it sees.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/math/mathf.h"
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

    // A boss as the view sees one: tagged, its body shown.
    GameObject* PlaceBoss(Vector3 at) {
        GameObject* boss = Place("Boss", "Boss", at);
        GameObject::Create("Body")->transform()->SetParent(boss->transform());
        return boss;
    }

    GameObject* PlaceBox(const std::string& name, const std::string& tag, Vector3 at, Vector3 size) {
        GameObject* box = Place(name, tag, at);
        box->AddComponent<BoxCollider>()->size = size;
        return box;
    }

    // The pilot's frames with the rider at that place, heading that way (and moving at that velocity,
    // m/s): the finger's offset from where it went down, or nullopt when it is lifted.
    std::optional<Vector2> DragFor(Vector3 at, float headingDegrees, int frames = 3, Vector3 velocity = Vector3::zero()) {
        rider->transform()->SetPosition(at);
        rider->transform()->SetRotation(Quaternion::Euler(0, headingDegrees, 0));
        LevelView view;
        EXPECT_TRUE(view.Open(engine.activeScene()));
        for (int frame = 0; frame < frames; ++frame) {
            rider->transform()->SetPosition(at + velocity * (static_cast<float>(frame) / 60.0f));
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

TEST_F(LevelPilotTest, BacksOffAslantWhenStillHeldAfterBackingStraight) {
    std::optional<Vector2> backing = DragFor(Vector3(0, 0, 0), 0.0f, 215);
    ASSERT_TRUE(backing);
    EXPECT_LT(backing->y, 0.0f);
    EXPECT_LT(backing->x, -20.0f) << "the second time aslant";
}

// Facing back up the road, the goal behind it: down the stick brakes a wheel rolling forward, but one
// already rolling backwards is driven on (held down, it would ride away backwards).
TEST_F(LevelPilotTest, BrakesForASharpTurnOnlyWhileRollingForward) {
    std::optional<Vector2> forward = DragFor(Vector3(0, 0, 0), 180.0f, 3, Vector3(0, 0, -5));
    ASSERT_TRUE(forward);
    EXPECT_LT(forward->y, 0.0f) << "rolling away from the goal: brake";
    pilot = LevelPilot();
    std::optional<Vector2> backwards = DragFor(Vector3(0, 0, 0), 180.0f, 3, Vector3(0, 0, 5));
    ASSERT_TRUE(backwards);
    EXPECT_GT(backwards->y, 0.0f) << "rolling backwards: drive on to turn";
}

TEST_F(LevelPilotTest, RidesPastABossOnItsWayAtADistance) {
    PlaceBoss(Vector3(0.5f, 0, 6));
    std::optional<Vector2> drag = DragFor(Vector3(0, 0, 0), 0.0f);
    ASSERT_TRUE(drag);
    EXPECT_LT(drag->x, -20.0f) << "the boss stands a little right of the way: pass it on the left";
    Place("Enemy", "Enemy", Vector3(0, 0, 10));
    pilot = LevelPilot();
    EXPECT_TRUE(DragFor(Vector3(0, 0, 0), 0.0f)) << "with a boss near it does not stop to shoot";
}

TEST_F(LevelPilotTest, NeitherShootsAcrossNorSlidesIntoTheWater) {
    GameObject* enemy = Place("Enemy", "Enemy", Vector3(0, 0, 10));
    GameObject* pond = PlaceBox("Pond", "Water", Vector3(0, 0, 5), Vector3(2, 0.1f, 1));
    EXPECT_TRUE(DragFor(Vector3(0, 0, 0), 0.0f)) << "the enemy beyond the pond is left alone";
    Object::Destroy(pond);
    engine.Frame();
    // Faced, and sliding sideways toward a pond on its right as it lets go.
    enemy->transform()->SetPosition(Vector3(-4, 0, 10));
    float facing = std::atan2(-4.0f, 10.0f) * Mathf::Rad2Deg;
    pilot = LevelPilot();
    EXPECT_FALSE(DragFor(Vector3(0, 0, 0), facing, 3, Vector3(6, 0, 0))) << "no water: it lets go to shoot";
    PlaceBox("Pond", "Water", Vector3(3, 0, 0.1f), Vector3(2, 0.1f, 2));
    pilot = LevelPilot();
    EXPECT_TRUE(DragFor(Vector3(0, 0, 0), facing, 3, Vector3(6, 0, 0))) << "it would slide into the pond";
}

// A crate a little left of the middle, the right barrier near it: round it by the left, where there is room.
TEST_F(LevelPilotTest, RoundsACrateByTheSideWithRoomToTheBarrier) {
    GameObject* barriers = GameObject::Create("Barriers");
    for (auto [name, x] : {std::pair{"Left", -6.5f}, std::pair{"Right", 3.5f}})
        PlaceBox(name, "Untagged", Vector3(x, 0, 10), Vector3(1, 3, 40))->transform()->SetParent(barriers->transform());
    PlaceBox("Crate", "Obstacle", Vector3(-0.5f, 0, 8), Vector3(1, 1, 1));
    std::optional<Vector2> drag = DragFor(Vector3(0, 0, 0), 0.0f);
    ASSERT_TRUE(drag);
    EXPECT_LT(drag->x, -20.0f);
}

// Up against a wide crate's face, left of the middle: the way to its far right corner runs through
// the crate, so it turns on to ride along the face rather than into the crate's corner.
TEST_F(LevelPilotTest, UpAgainstACratesFaceItRidesAlongTheFaceToTheOpenSide) {
    GameObject* barriers = GameObject::Create("Barriers");
    for (auto [name, x] : {std::pair{"Left", -8.0f}, std::pair{"Right", 8.0f}})
        PlaceBox(name, "Untagged", Vector3(x, 0, 40), Vector3(0.5f, 3, 110))->transform()->SetParent(barriers->transform());
    PlaceBox("Crate", "Obstacle", Vector3(-5.3f, 1, 40), Vector3(4.1f, 2, 1));
    engine.Frame(0.1);  // a physics step gives the crate's box its size
    float towardsTheFarCorner = std::atan2(3.75f, 3.5f) * Mathf::Rad2Deg;
    std::optional<Vector2> drag = DragFor(Vector3(-5, 0, 39), towardsTheFarCorner);
    ASSERT_TRUE(drag);
    EXPECT_GT(drag->x, 100.0f) << "turning on to the right, along the face";
}

}  // namespace
}  // namespace mw
