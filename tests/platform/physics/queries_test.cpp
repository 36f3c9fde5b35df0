/*
 * Puts boxes, spheres, a capsule and a terrain into small worlds and checks what rays, sphere
 * casts and overlap queries report about them. The expected numbers follow from the geometry of
 * each scene, so moving or resizing an object means working them out again. Two fixtures build
 * their scene in SetUp and end with a step, so their tests query colliders the world already
 * knows; the other tests build their own. Queries go through the static Physics functions or
 * straight to world(), where a QueryFilter can also leave out one body.
 */
#include <functional>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/terrain_data.h"

namespace mw {

// Three unit boxes centred on the z axis at 5, 10 and 15, so a forward ray from the origin enters
// them at 4.5, 9.5 and 14.5. One is on layer 8, one is a trigger and one has a body; the counts
// and distances in the tests rest on this row.
class QueryTest : public PhysicsTest {
protected:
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
class RayMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, SkipsLayersOutsideTheMaskAndTriggersWhenAsked) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 100, c.layerMask, c.triggers));
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expectedFirst);
    EXPECT_EQ(static_cast<int>(Physics::RaycastAll(Vector3(0, 0, 0), Vector3::forward(), 100, c.layerMask, c.triggers).size()),
              c.expectedCount);
}
// A mask of -1 has every bit set and lets all layers through, while ~(1 << 8) clears only the near
// box's bit. Each exclusion takes one box off the three, which gives 3, 2, 2 and 1 hits, and the
// first hit moves back along the row to match.
INSTANTIATE_TEST_SUITE_P(Masks, RayMaskTest,
                         ::testing::Values(RayCase{-1, QueryTriggerInteraction::Collide, "Near", 3},
                                           RayCase{-1, QueryTriggerInteraction::Ignore, "Near", 2},
                                           RayCase{~(1 << 8), QueryTriggerInteraction::Collide, "Trigger", 2},
                                           RayCase{~(1 << 8), QueryTriggerInteraction::Ignore, "Far", 1}));

TEST_F(QueryTest, HitGivesPointNormalDistanceAndBody) {
    RaycastHit hit;
    // Starts behind the trigger, whose back face is at z = 10.5, so the first face ahead is the
    // far box's at 14.5, 2.5 m away. The normal points back at the ray's origin.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 12), Vector3::forward(), hit));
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
    filter.ignoreBody = far_->GetComponent<Rigidbody>();
    EXPECT_FALSE(world().Raycast(Ray(Vector3(0, 0, 12), Vector3::forward()), 100, nullptr, filter));
}

// A cluttered scene: a dynamic body of two boxes and a sphere, a trigger inside it, two static
// boxes sharing a face (equal distances), a capsule on another layer.
class NearestRayTest : public PhysicsTest {
protected:
    void SetUp() override {
        GameObject* car = Box("Body", Vector3(0, 1, 0), Vector3(2, 0.5f, 4));
        car->GetComponent<Rigidbody>()->useGravity = false;
        GameObject* roof = scene.CreateObject("Roof", car->transform());
        roof->transform()->SetLocalPosition(Vector3(0, 0.5f, -0.5f));
        roof->AddComponent<BoxCollider>()->size = Vector3(1.6f, 0.5f, 2);
        GameObject* ball = scene.CreateObject("BodyBall", car->transform());
        ball->transform()->SetLocalPosition(Vector3(0.8f, 0, 1.5f));
        ball->AddComponent<SphereCollider>()->radius = 0.6f;
        GameObject* zone = scene.CreateObject("Zone", car->transform());
        zone->AddComponent<BoxCollider>()->isTrigger = true;
        zone->GetComponent<BoxCollider>()->size = Vector3(3, 3, 3);
        Box("FirstSlab", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), false);
        Box("SecondSlab", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), false);
        GameObject* pole = scene.CreateObject("Pole");
        pole->transform()->SetPosition(Vector3(1.5f, 1, 3));
        pole->AddComponent<CapsuleCollider>();
        pole->SetLayer(8);
        body = car->GetComponent<Rigidbody>();
        Step();
    }
    Rigidbody* body = nullptr;
};

TEST_F(NearestRayTest, RaycastGivesTheFirstHitOfRaycastAll) {
    std::vector<QueryFilter> filters = {
        {},
        {LayerMask::Everything(), QueryTriggerInteraction::Collide, nullptr},
        {LayerMask::Everything(), QueryTriggerInteraction::Ignore, nullptr},
        {LayerMask(~(1 << 8)), QueryTriggerInteraction::Collide, nullptr},
        {LayerMask::Everything(), QueryTriggerInteraction::Ignore, body},
    };
    // Counts the comparisons that had a hit to compare. Of 400 rays times 5 filters, or 2000
    // casts, more than half must hit, or the test would pass while checking little.
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // Rays from a ring around and above the scene towards points scattered through it.
        float a = static_cast<float>(i) * 2.39996f;
        Vector3 from(6 * std::cos(a), 4 + static_cast<float>(i % 5), 6 * std::sin(a));
        // The remainders by 5, 7, 3 and 11 repeat together only after 1155 rays, so no two of the
        // 400 share both start height and target. Targets lie at most 1.5 m up and starts at least
        // 4 m, so the direction is never a zero vector.
        Vector3 to(static_cast<float>(i % 7) * 0.5f - 1.5f, static_cast<float>(i % 3) - 0.5f,
                   static_cast<float>(i % 11) * 0.6f - 3);
        Ray ray(from, (to - from).normalized());
        for (size_t f = 0; f < filters.size(); ++f) {
            std::vector<RaycastHit> all = world().RaycastAll(ray, 20, filters[f]);
            RaycastHit nearest;
            bool found = world().Raycast(ray, 20, &nearest, filters[f]);
            ASSERT_EQ(found, !all.empty()) << i << " " << f;
            if (!found) continue;
            ++hits;
            EXPECT_EQ(nearest.collider, all.front().collider) << i << " " << f;
            // Compared exactly, not with a tolerance: the single cast and the full list must
            // arrive at the very same floats, not merely at close ones.
            EXPECT_EQ(nearest.distance, all.front().distance) << i << " " << f;
            EXPECT_EQ(nearest.point.x, all.front().point.x);
            EXPECT_EQ(nearest.point.y, all.front().point.y);
            EXPECT_EQ(nearest.point.z, all.front().point.z);
            EXPECT_EQ(nearest.normal.x, all.front().normal.x);
            EXPECT_EQ(nearest.normal.y, all.front().normal.y);
            EXPECT_EQ(nearest.normal.z, all.front().normal.z);
            EXPECT_EQ(nearest.rigidbody, all.front().rigidbody);
            EXPECT_EQ(nearest.transform, all.front().transform);
        }
    }
    EXPECT_GT(hits, 1000);
}

TEST_F(NearestRayTest, EqualDistancesGoToTheColliderMadeFirst) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(8, 3, 8), Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name(), "FirstSlab");
    EXPECT_EQ(Physics::RaycastAll(Vector3(8, 3, 8), Vector3::down(), 10).size(), 2u);
    // With the body left out, the ray down its middle must reach the slabs, whose top is at y = 0,
    // exactly 3 m below the start. A reach of 2.9 m then finds nothing.
    QueryFilter skipBody{LayerMask::Everything(), QueryTriggerInteraction::Collide, body};
    ASSERT_TRUE(world().Raycast(Ray(Vector3(0, 3, 0), Vector3::down()), 10, &hit, skipBody));
    EXPECT_EQ(hit.collider->gameObject()->name(), "FirstSlab");  // the body's own trigger is skipped too
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    EXPECT_FALSE(world().Raycast(Ray(Vector3(0, 3, 0), Vector3::down()), 2.9f, &hit, skipBody));
}

// Rays against a large box (a level's ground) are exact, whatever the angle and where they land.
// A kinematic box moved from x = 0 to x = 10 each way there is, then cast at from above.
TEST_F(PhysicsTest, QueriesFindAKinematicBodyWhereverItWasMoved) {
    struct Case {
        const char* how;
        std::function<void(GameObject&)> move;
    };
    // After Rigidbody::SetPosition there is neither a step nor a sync, so that move has to reach
    // the queries at once; the other cases end in one or the other.
    const Case cases[] = {
        {"MovePosition, then a step", [&](GameObject& o) { o.GetComponent<Rigidbody>()->MovePosition(Vector3(10, 0, 0)); Step(); }},
        {"by hand, then SyncTransforms", [&](GameObject& o) { o.transform()->SetPosition(Vector3(10, 0, 0)); world().SyncTransforms(); }},
        {"by hand, then a step", [&](GameObject& o) { o.transform()->SetPosition(Vector3(10, 0, 0)); Step(); }},
        {"Rigidbody::SetPosition", [&](GameObject& o) { o.GetComponent<Rigidbody>()->SetPosition(Vector3(10, 0, 0)); }},
        {"made kinematic there", [&](GameObject& o) {
             // The first step runs the box as a dynamic body. The hand move and the switch back to
             // kinematic then arrive together in the second step, and neither may cancel the
             // other.
             o.GetComponent<Rigidbody>()->isKinematic = false;
             Step();
             o.transform()->SetPosition(Vector3(10, 0, 0));
             o.GetComponent<Rigidbody>()->isKinematic = true;
             Step();
         }},
    };
    auto hitAt = [&](float x) {
        RaycastHit hit;
        return world().Raycast(Ray(Vector3(x, 5, 0), Vector3::down()), 10, &hit);
    };
    for (const Case& c : cases) {
        GameObject* box = Box("Kinematic", Vector3::zero());
        box->GetComponent<Rigidbody>()->isKinematic = true;
        Step(2);
        // Shows that the box can be hit at its old place before the move; without this the later
        // miss at x = 0 would prove nothing.
        ASSERT_TRUE(hitAt(0)) << c.how;
        c.move(*box);
        EXPECT_TRUE(hitAt(10)) << c.how;
        EXPECT_FALSE(hitAt(0)) << c.how;
        // The old box has to be gone before the next case, or it would still answer at x = 10 and
        // hide a move that failed.
        Object::Destroy(box);
        Step();
    }
}

TEST_F(PhysicsTest, RayHitsLargeBoxExactly) {
    GameObject* ground = Ground(Vector3(600, 1, 600));
    ground->transform()->SetRotation(Quaternion::Euler(10, 0, 0));
    Step();
    for (float z : {-250.0f, -3.0f, 0.0f, 120.0f}) {
        // A point on the tilted top face: local (7, 0.5, z) turned with the box, then shifted by
        // the box's centre at y = -0.5. The ray starts 2 m straight above it, so the distance must
        // be 2 m even at z = -250, where the tilt alone changes the height by about 43 m.
        Vector3 top = Quaternion::Euler(10, 0, 0) * Vector3(7, 0.5f, z) + Vector3(0, -0.5f, 0);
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
    // The sphere's centre passes 0.4 m beside the box's edge at x = 0.5. With radius 0.5 it
    // touches when it is sqrt(0.25 - 0.16) = 0.3 m short of the front plane at 4.5, so after 4.2
    // m.
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.25f - 0.4f * 0.4f), 0.04f);  // touches the box's edge
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 5), 2).size(), 1u);
    // The size is given as half extents: 6 m each way from z = 10 covers 4 to 16 and so all three
    // boxes. Ignoring triggers leaves two.
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0, 10), Vector3(1, 1, 6)).size(), 3u);
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0, 10), Vector3(1, 1, 6), Quaternion::identity(), -1,
                                  QueryTriggerInteraction::Ignore).size(), 2u);
}

TEST_F(QueryTest, ColliderBoundsAndClosestPoint) {
    auto* box = near_->GetComponent<BoxCollider>();
    EXPECT_NEAR(box->bounds().min().z, 4.5f, 1e-3f);
    Vector3 p = box->ClosestPoint(Vector3(0, 3, 5));
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, TerrainCarriesBodiesAndAnswersLayerWeights) {
    TerrainData data;
    data.heightmapResolution = 3;
    data.size = Vector3(20, 10, 20);
    // Heights are fractions of the terrain's height: the middle sample of the 3 x 3 grid gives 0.2
    // * 10 = 2 m. The shift by -10 below puts that sample at the world's origin, under the ray.
    data.heights = {0, 0, 0, 0, 0.2f, 0, 0, 0, 0};
    data.alphamapWidth = 2;
    data.alphamapHeight = 2;
    data.alphamapLayers = 2;
    // Two weights per cell, with x running fastest, then z. The cells are 10 m wide, so (-5, -5)
    // reads 1 and 0, (5, -5) reads 0 and 1, (-5, 5) reads 0.3 and 0.7, and (5, 5) reads 0.9 and
    // 0.1.
    data.alphamaps = {1, 0, 0, 1, 0.3f, 0.7f, 0.9f, 0.1f};
    GameObject* terrain = scene.CreateObject("Terrain");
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
    EXPECT_NEAR(data.GetInterpolatedHeight(10, 10), 2.0f, 1e-4f);
    // Leaves 7 weights where 2 * 2 * 2 = 8 are needed; the message must name the field at fault.
    data.alphamaps.pop_back();
    EXPECT_NE(data.Validate().find("alphamaps"), std::string::npos);
}

TEST_F(PhysicsTest, DebugLinesShowCollidersAndJoints) {
    Ground();
    Ball(Vector3(0, 3, 0));
    size_t lines = world().DebugLines().size();
    // A box has 12 edges, so one line for each edge of the ground is not enough to pass.
    EXPECT_GT(lines, 12u);
    Box("Extra", Vector3(5, 3, 0));
    EXPECT_GT(world().DebugLines().size(), lines);
}

}  // namespace mw
