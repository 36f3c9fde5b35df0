#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/economy/bonus_trigger.h"
#include "game/flow/so_level_settings.h"
#include "game/rider/booster_box.h"
#include "game/rider/boss.h"
#include "game/rider/crush_obstacle.h"
#include "game/rider/destruction.h"
#include "game/rider/enemy_shooter.h"
#include "game/rider/play_area.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/mesh_renderer.h"

namespace mw {
namespace {

// Each of the ten layouts, built alone in an empty scene.
class LevelLayoutTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        engine.ResetScene("Layout");
        layout = Instantiate(Prefab{"Level" + std::to_string(GetParam())});
        Physics::SyncTransforms();
        area = layout->GetComponent<PlayArea>();
        ASSERT_NE(area, nullptr);
        start = layout->transform()->Find("StartPoint");
        ASSERT_NE(start, nullptr);
    }
    Vector3 Part(const std::string& path) const { return layout->transform()->Find(path)->position(); }
    static int GroundMask() { return 1 << Layers::NameToLayer("Ground"); }
    static int AllButGround() { return ~GroundMask(); }

    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    GameObject* layout = nullptr;
    PlayArea* area = nullptr;
    Transform* start = nullptr;
};

TEST_P(LevelLayoutTest, GroundColliderLiesUnderTheStartPoint) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(start->position(), Vector3(0, -1, 0), hit, 10.0f, GroundMask()));
    EXPECT_TRUE(hit.collider->gameObject()->CompareTag("Ground"));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_TRUE(area->IsInside(start->position()));
}

// Whatever is drawn as ground holds: the road and the grass out to the foot of the ridges, which
// hide the rest of the world from the camera.
TEST_P(LevelLayoutTest, GroundHoldsWhereverItIsDrawn) {
    for (float x = -area->width * 0.5f - 8.0f; x <= area->width * 0.5f + 8.0f; x += 2.0f)
        for (float z = -12.0f; z <= area->length + 12.0f; z += 3.0f) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(Vector3(x, 30, z), Vector3(0, -1, 0), hit, 40.0f, GroundMask()))
                << "no ground under " << x << ", " << z;
            EXPECT_TRUE(hit.collider->gameObject()->CompareTag("Ground"));
            EXPECT_LE(hit.point.y, 0.001f);
            EXPECT_GT(hit.point.y, -0.1f);
        }
    layout->VisitSubtree(true, [](const GameObject& object) {
        if (object.CompareTag("Ground") && object.GetComponent<MeshRenderer>()) {
            auto* collider = object.GetComponent<BoxCollider>();
            EXPECT_TRUE(collider && !collider->isTrigger) << object.name() << " is drawn as ground without holding";
        }
        return true;
    });
}

// From the start, a ray at wheel height in any direction meets a wall before it leaves the area.
TEST_P(LevelLayoutTest, BarriersCloseThePlayAreaOnEverySide) {
    Vector3 from = start->position() + Vector3(0, 0.1f, 0);
    for (int degrees = 0; degrees < 360; degrees += 5) {
        float radians = degrees * Mathf::Deg2Rad;
        Vector3 direction(std::sin(radians), 0, std::cos(radians));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(from, direction, hit, 1000.0f, AllButGround(), QueryTriggerInteraction::Ignore))
            << degrees << " degrees leads out";
        EXPECT_TRUE(area->IsInside(hit.point - direction * 0.01f)) << degrees << " degrees: " << hit.point;
        EXPECT_FALSE(hit.collider->isTrigger);
    }
}

// What the rider rides through or breaks: the finish line, coins, enemies and bosses (run over), the
// gates of the multiplier chain, gate triggers, crushable obstacles, props and booster boxes, and a
// stone thrower's range.
bool RiddenThrough(const Collider& collider) {
    const GameObject& object = *collider.gameObject();
    return object.name() == "Finish" || collider.CompareTag("Coin") || collider.CompareTag("Enemy") ||
           collider.CompareTag("Boss") || collider.CompareTag("GateTrigger") || collider.GetComponent<BonusTrigger>() ||
           object.GetComponentInParent<CrushObstacle>() || object.GetComponent<destruction>() ||
           object.GetComponentInParent<Boss>() || object.GetComponent<EnemyShooter>();
}

// A lane down the middle holds nothing but what is ridden through or broken.
TEST_P(LevelLayoutTest, ALineToRideIsClearFromTheStartToTheFinish) {
    float laneHalfWidth = std::min(2.5f, area->width * 0.25f);
    Vector3 finish = Part("Finish");
    for (float z = start->position().z; z < finish.z + 1.0f; z += 0.5f) {
        for (Collider* found : Physics::OverlapBox(Vector3(0, 0.8f, z), Vector3(laneHalfWidth, 0.7f, 0.25f),
                                                   Quaternion::identity(), -1, QueryTriggerInteraction::Collide))
            EXPECT_TRUE(RiddenThrough(*found)) << found->gameObject()->name() << " in the line at z " << z;
    }
}

// The solid parts of the threats stay out of the middle lane: only what breaks at a touch stands in it.
TEST_P(LevelLayoutTest, OnlyTriggersStandInTheMiddleLane) {
    float laneHalfWidth = std::min(2.5f, area->width * 0.25f);
    for (float z = start->position().z; z < Part("Finish").z + 1.0f; z += 0.5f)
        for (Collider* found : Physics::OverlapBox(Vector3(0, 0.8f, z), Vector3(laneHalfWidth, 0.7f, 0.25f),
                                                   Quaternion::identity(), -1, QueryTriggerInteraction::Ignore))
            EXPECT_TRUE(found->CompareTag("Enemy") || found->CompareTag("Boss"))
                << found->gameObject()->name() << " blocks the line at z " << z;
}

TEST_P(LevelLayoutTest, SceneryStandsOutsideThePlayArea) {
    Transform* scenery = layout->transform()->Find("Scenery");
    ASSERT_GT(scenery->childCount(), 0);
    for (int i = 0; i < scenery->childCount(); ++i) {
        Transform* tree = scenery->GetChild(i);
        EXPECT_FALSE(area->IsInside(tree->position() + Vector3(0, 0.5f, 0))) << tree->gameObject()->name();
    }
}

// Whatever stands on the road at the rider's height either holds (a collider of its own or the
// barrier it stands in) or is there to be ridden through (under a trigger: coins, bonus gates,
// water, the finish).
TEST_P(LevelLayoutTest, NothingOnTheRoadIsAGhostToRideThrough) {
    auto underTrigger = [](const GameObject& object, bool trigger) {
        for (const GameObject* o = &object; o; o = o->parentObject())
            for (Collider* collider : o->GetComponents<Collider>())
                if (collider->isTrigger == trigger) return true;
        return false;
    };
    layout->VisitSubtree(true, [&](const GameObject& object) {
        auto* renderer = object.GetComponent<MeshRenderer>();
        if (!renderer) return true;
        Bounds bounds = renderer->bounds();
        if (bounds.max().y < 0.25f || bounds.min().y > 1.6f || !area->IsInside(bounds.center)) return true;
        if (underTrigger(object, true) || underTrigger(object, false)) return true;
        bool standsInAWall = false;
        for (Collider* found : Physics::OverlapSphere(bounds.center, 0.05f, AllButGround(), QueryTriggerInteraction::Ignore))
            standsInAWall = standsInAWall || !found->isTrigger;
        EXPECT_TRUE(standsInAWall) << object.name() << " under " << object.parentObject()->name() << " at "
                                   << bounds.center << " can be ridden through";
        return true;
    });
}

// A plain obstacle (a crate) is a visible solid box; a crushable one a trigger box over visible pieces.
TEST_P(LevelLayoutTest, ObstaclesAndWaterAreVisibleCollidersOnTheirLayers) {
    int obstacles = 0;
    layout->VisitSubtree(true, [&](const GameObject& object) {
        if (object.CompareTag("Obstacle") || object.CompareTag("Water")) {
            const char* layer = object.CompareTag("Water") ? "Water" : "Obstacle";
            EXPECT_EQ(object.layer(), Layers::NameToLayer(layer)) << object.name();
            auto* collider = object.GetComponent<BoxCollider>();
            bool crushable = object.GetComponent<CrushObstacle>() != nullptr;
            EXPECT_TRUE(collider && collider->isTrigger == (object.CompareTag("Water") || crushable)) << object.name();
            bool drawn = crushable ? object.GetComponentInChildren<MeshRenderer>() != nullptr
                                   : object.GetComponent<MeshRenderer>() != nullptr;
            EXPECT_TRUE(drawn) << object.name();
            obstacles += object.CompareTag("Obstacle");
        }
        return true;
    });
    EXPECT_GE(obstacles, 3);
    for (const char* part : {"Ground", "Grass/Left", "Finish/Line", "Barriers/Left", "GatePoints/Gate1/Pad/Ring"})
        EXPECT_NE(layout->transform()->Find(part)->gameObject()->GetComponent<MeshRenderer>(), nullptr) << part;
}

// Every layout holds what its level data counts on, and more as the levels go on.
TEST_P(LevelLayoutTest, HoldsTheTowersAndBossesItsGoalsCountAndGrowsHarder) {
    int level = GetParam();
    auto* data = dynamic_cast<SO_LevelSettings*>(Resources::Load("Level" + std::to_string(level)));
    ASSERT_NE(data, nullptr);
    int towers = static_cast<int>(layout->GetComponentsInChildren<EnemyShooter>(true).size());
    int bosses = static_cast<int>(layout->GetComponentsInChildren<Boss>(true).size());
    EXPECT_EQ(towers, data->towersCount);
    EXPECT_EQ(bosses, data->bossCount);
    EXPECT_EQ(bosses > 0, level >= 3) << "bosses from level 3 on";
    int triggers = 0;
    layout->VisitSubtree(true, [&](const GameObject& object) {
        triggers += object.CompareTag("GateTrigger");
        return true;
    });
    EXPECT_EQ(triggers, static_cast<int>(data->indexToStop.size()) - 1) << "a gate trigger for every resume";
    EXPECT_FALSE(layout->GetComponentsInChildren<BoosterBox>(true).empty());
    for (destruction* prop : layout->GetComponentsInChildren<destruction>(true))
        EXPECT_FALSE(prop->AutoDestroy) << "props wait for the rider";
}

// Range leaves out its end, so this gives levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(TenLevels, LevelLayoutTest, ::testing::Range(1, 11));

TEST(LevelLayouts, NoTwoLevelsShareTheirGroundColourAndSize) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    std::set<std::string> looks;
    for (int level = 1; level <= 10; ++level) {
        engine.ResetScene("Layout");
        GameObject* layout = Instantiate(Prefab{"Level" + std::to_string(level)});
        Transform* ground = layout->transform()->Find("Ground");
        Color color = ground->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial->color;
        Vector3 size = ground->localScale();
        // Colour, width and length form one text per level. The height is left out, so levels that
        // differ only in ground thickness would count as equal.
        looks.insert(Log::Cat(color.r, color.g, color.b, size.x, size.z));
    }
    EXPECT_EQ(looks.size(), 10u);
}

}  // namespace
}  // namespace mw
