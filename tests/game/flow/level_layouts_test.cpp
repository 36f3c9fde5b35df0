/*
 * Builds the level prefabs one at a time in an empty scene and checks what play relies on: ground
 * below the start point, obstacles and water on the right layers with the right kind of collider,
 * and visible parts. The parameterised tests call Build first, which also brings physics up to
 * date. The last test compares all ten layouts with each other.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/mesh_renderer.h"

namespace mw {
namespace {

// Each of the ten layouts, built alone in an empty scene.
class LevelLayoutTest : public ::testing::TestWithParam<int> {
protected:
    GameObject* Build() {
        engine.ResetScene("Layout");
        GameObject* layout = Instantiate(Prefab{"Level" + std::to_string(GetParam())});
        // No frame runs between building and testing, so the new colliders' positions are passed
        // to physics here; otherwise the ray cast could miss them.
        Physics::SyncTransforms();
        return layout;
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_P(LevelLayoutTest, GroundColliderLiesUnderTheStartPoint) {
    GameObject* layout = Build();
    Transform* start = layout->transform()->Find("StartPoint");
    ASSERT_NE(start, nullptr);
    RaycastHit hit;
    // Casts straight down for at most 10 units. The shifted bit limits the ray to the Ground
    // layer, so an obstacle or water in between cannot take the hit.
    ASSERT_TRUE(Physics::Raycast(start->position(), Vector3(0, -1, 0), hit, 10.0f,
                                 1 << Layers::NameToLayer("Ground")));
    EXPECT_TRUE(hit.collider->gameObject()->CompareTag("Ground"));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_P(LevelLayoutTest, ObstaclesAndWaterAreVisibleCollidersOnTheirLayers) {
    GameObject* layout = Build();
    int obstacles = 0;
    layout->VisitSubtree(true, [&](const GameObject& object) {
        if (object.CompareTag("Obstacle") || object.CompareTag("Water")) {
            const char* layer = object.CompareTag("Water") ? "Water" : "Obstacle";
            EXPECT_EQ(object.layer(), Layers::NameToLayer(layer)) << object.name();
            auto* collider = object.GetComponent<BoxCollider>();
            // The comparison covers both cases: water must be a trigger that lets bodies through,
            // and an obstacle must be solid.
            EXPECT_TRUE(collider && collider->isTrigger == object.CompareTag("Water")) << object.name();
            EXPECT_NE(object.GetComponent<MeshRenderer>(), nullptr) << object.name();
            // Adds 1 for an obstacle and 0 for water, so only obstacles count towards the minimum
            // of three.
            obstacles += object.CompareTag("Obstacle");
        }
        return true;
    });
    EXPECT_GE(obstacles, 3);
    for (const char* part : {"Ground", "Finish/Line", "GatePoints/Gate1/Bar"})
        EXPECT_NE(layout->transform()->Find(part)->gameObject()->GetComponent<MeshRenderer>(), nullptr) << part;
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
