/*
 * Checks the questions that can be put to the physics world: rays, sphere casts, overlaps, closest
 * points, terrain heights and layer weights, and debug lines. QueryTest lines up three boxes along
 * z, so the expected hits and distances follow from simple sums. Other tests build their own large
 * ground or terrain. Queries see objects once a step or an explicit transform sync has passed them
 * on.
 */
#include "physics_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/terrain_data.h"

namespace mw {

class QueryTest : public PhysicsTest {
protected:
    // Puts a static box on layer 8 at z = 5, a static trigger at z = 10 and a box with a body at z
    // = 15, each 1 m wide. The last has gravity off so that it stays in line, and the step at the
    // end brings all three into the physics world before the test body runs.
    void SetUp() override {
        near_ = Box("Near", Vector3(0, 0, 5), Vector3::one(), false);
        near_->SetLayer(8);
        trigger_ = Box("Trigger", Vector3(0, 0, 10), Vector3::one(), false);
        trigger_->GetComponent<BoxCollider>()->isTrigger = true;
        far_ = Box("Far", Vector3(0, 0, 15), Vector3::one(), true);
        far_->GetComponent<Rigidbody>()->useGravity = false;
        Step();
    }
    GameObject* near_;
    GameObject* trigger_;
    GameObject* far_;
};

struct RayCase {
    int layerMask;
    QueryTriggerInteraction triggers;
    const char* expectedFirst;
    int expectedCount;
};
// Combines the row of boxes with a parameter, so SetUp runs anew for each RayCase.
class RayMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, SkipsLayersOutsideTheMaskAndTriggersWhenAsked) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 100, c.layerMask, c.triggers));
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expectedFirst);
    EXPECT_EQ(static_cast<int>(Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100, c.layerMask, c.triggers).size()),
              c.expectedCount);
}
// A mask of -1 has all bits set and lets every layer through, while ~(1 << 8) clears only the bit
// of the near box. With that mask and triggers ignored, both the near box and the trigger drop
// out, leaving the far box as the single hit.
INSTANTIATE_TEST_SUITE_P(Masks, RayMaskTest,
                         ::testing::Values(RayCase{-1, QueryTriggerInteraction::Collide, "Near", 3},
                                           RayCase{-1, QueryTriggerInteraction::Ignore, "Near", 2},
                                           RayCase{~(1 << 8), QueryTriggerInteraction::Collide, "Trigger", 2},
                                           RayCase{~(1 << 8), QueryTriggerInteraction::Ignore, "Far", 1}));

TEST_F(QueryTest, HitGivesPointNormalDistanceAndBody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 12), Vector3::forward(), hit));
    // The ray starts beyond the first two boxes. The far box's front face is at 15 - 0.5 = 14.5,
    // which is 2.5 from z = 12, and its normal points back at the ray.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 14.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, far_->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, far_->transform());
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::back(), 100));
}

TEST_F(QueryTest, RaycastAllIsSortedAndCastsCanSkipABody) {
    auto hits = Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100, -1, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);
    QueryFilter filter;
    // From z = 12 the far box is the only thing ahead, so leaving out its body makes the ray miss.
    filter.ignoreBody = far_->GetComponent<Rigidbody>();
    EXPECT_FALSE(world().Raycast(Ray(Vector3(0, 0, 12), Vector3::forward()), 100, nullptr, filter));
}

// Rays against a large box (a level's ground) are exact, whatever the angle and where they land.
TEST_F(PhysicsTest, RayHitsLargeBoxExactly) {
    GameObject* ground = Ground(Vector3(600, 1, 600));
    ground->transform()->SetRotation(Quaternion::Euler(10, 0, 0));
    Step();
    for (float z : {-250.0f, -3.0f, 0.0f, 120.0f}) {
        // A point on the top face: half the thickness up and z along the slope in the box's own
        // frame, then rotated and shifted by the box's centre.
        Vector3 top = Quaternion::Euler(10, 0, 0) * Vector3(7, 0.5f, z) + Vector3(0, -0.5f, 0);
        // Both the start and the ray are vertical above that point, so the distance is exactly 2
        // despite the tilt.
        Vector3 from = top + Vector3(0, 2, 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(from, Vector3::down(), hit, 10)) << z;
        EXPECT_NEAR(hit.distance, 2.0f, 1e-3f) << z;
        EXPECT_NEAR(Vector3::Distance(hit.point, top), 0.0f, 1e-3f) << z;
        EXPECT_NEAR(Vector3::Angle(hit.normal, Quaternion::Euler(10, 0, 0) * Vector3::up()), 0.0f, 0.05f) << z;
    }
    // Rays starting inside report nothing, as with the other shapes.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, -0.5f, 0), Vector3::down(), 10));
}

TEST_F(QueryTest, SphereCastAndOverlaps) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.9f, 0, 0), 0.5f, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider->gameObject(), near_);
    // The sphere's centre passes 0.9 - 0.5 = 0.4 beside the box. It touches the front edge when it
    // is still sqrt(0.25 - 0.16) = 0.3 short of the face at 4.5, so after 4.2 m.
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.25f - 0.4f * 0.4f), 0.04f);  // touches the box's edge
    // The sphere reaches only to z = 7, short of the trigger's front at 9.5.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 5), 2).size(), 1u);
    // The box is given by half extents, so it spans z = 4 to 16 and holds all three objects.
    // Triggers count by default; ignoring them leaves two.
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0, 10), Vector3(1, 1, 6)).size(), 3u);
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0, 10), Vector3(1, 1, 6), Quaternion::identity(), -1,
                                  QueryTriggerInteraction::Ignore).size(), 2u);
}

TEST_F(QueryTest, ColliderBoundsAndClosestPoint) {
    auto* box = near_->GetComponent<BoxCollider>();
    EXPECT_NEAR(box->bounds().min().z, 4.5f, 1e-3f);
    // The point lies straight above the box, so the closest one is on its top face at y = 0.5.
    Vector3 p = box->ClosestPoint(Vector3(0, 3, 5));
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, TerrainCarriesBodiesAndAnswersLayerWeights) {
    TerrainData data;
    data.heightmapResolution = 3;
    data.size = Vector3(20, 10, 20);
    // A 3 by 3 grid of heights as fractions of size.y. Only the middle sample is raised, to 0.2 *
    // 10 = 2 m.
    data.heights = {0, 0, 0, 0, 0.2f, 0, 0, 0, 0};
    data.alphamapWidth = 2;
    data.alphamapHeight = 2;
    data.alphamapLayers = 2;
    // Stored row by row along z, then by x, then by layer, so each pair holds the two weights of
    // one cell. The cell at low x and high z has 0.3 and 0.7, which makes layer 1 dominant there.
    data.alphamaps = {1, 0, 0, 1, 0.3f, 0.7f, 0.9f, 0.1f};
    GameObject* terrain = scene.CreateObject("Terrain");
    // Terrain extends from its corner, so this shift puts the raised middle sample at the world
    // origin.
    terrain->transform()->SetPosition(Vector3(-10, 0, -10));
    auto* collider = terrain->AddComponent<TerrainCollider>();
    collider->terrainData = &data;
    Physics::SyncTransforms();  // fields set after AddComponent reach Bullet at the next sync
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    EXPECT_EQ(collider->GetDominantLayer(Vector3(-5, 0, -5)), 0);
    EXPECT_EQ(collider->GetDominantLayer(Vector3(5, 0, -5)), 1);
    EXPECT_EQ(collider->GetDominantLayer(Vector3(-5, 0, 5)), 1);
    EXPECT_NEAR(collider->GetLayerWeights(Vector3(5, 0, 5))[0], 0.9f, 1e-6f);
    // This call takes coordinates measured from the terrain's corner, so the middle is (10, 10)
    // and not (0, 0).
    EXPECT_NEAR(data.GetInterpolatedHeight(10, 10), 2.0f, 1e-4f);
    // 2 * 2 cells with 2 layers need 8 weights; with 7 left, Validate must name the array that
    // does not fit.
    data.alphamaps.pop_back();
    EXPECT_NE(data.Validate().find("alphamaps"), std::string::npos);
}

TEST_F(PhysicsTest, DebugLinesShowCollidersAndJoints) {
    Ground();
    Ball(Vector3(0, 3, 0));
    size_t lines = world().DebugLines().size();
    EXPECT_GT(lines, 12u);
    Box("Extra", Vector3(5, 3, 0));
    EXPECT_GT(world().DebugLines().size(), lines);
}

}  // namespace mw
