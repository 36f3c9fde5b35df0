/*
 * Checks which scene objects feed the navigation mesh and how their shapes end up in it. The first
 * tests extract geometry straight from a scene and look at its triangle count, bounds and content
 * key. The shape tests go the whole way: they put a collider on a floor, let the world build its
 * mesh, and measure how far the nearest walkable point lies from the collider's middle.
 */
#include <memory>

#include "nav_fixture.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_walkable.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_filter.h"

namespace mw {
namespace {

// Six faces of two triangles each.
constexpr int kBoxTriangles = 12;

// Each object but the plain ones breaks a single condition, so a wrongly accepted box shows up as
// 12 extra triangles in the total.
TEST_F(NavTest, GeometryTakesStaticCollidersAndWalkableMeshesOnly) {
    Box("Static", Vector3(0, 0, 0), Vector3::one());
    Box("Trigger", Vector3(3, 0, 0), Vector3::one())->GetComponent<BoxCollider>()->isTrigger = true;
    Box("Body", Vector3(6, 0, 0), Vector3::one())->AddComponent<Rigidbody>();
    GameObject* body = Box("BodyWithChild", Vector3(9, 0, 0), Vector3::one());
    // Even a kinematic body, which physics does not move by itself, is left out.
    body->AddComponent<Rigidbody>()->isKinematic = true;
    // This box has no Rigidbody of its own; it is left out because of the body on its parent.
    Box("ChildOfBody", Vector3(9, 2, 0), Vector3::one())->transform()->SetParent(body->transform());
    Box("Disabled", Vector3(12, 0, 0), Vector3::one())->GetComponent<BoxCollider>()->SetEnabled(false);
    Box("Inactive", Vector3(15, 0, 0), Vector3::one())->SetActive(false);
    Box("OtherLayer", Vector3(18, 0, 0), Vector3::one())->SetLayer(4);
    Box("Enemy", Vector3(21, 0, 0), Vector3::one())->AddComponent<NavMeshAgent>();
    GameObject* ramp = scene.CreateObject("Ramp");
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 4), Vector3(2, 1, 4), Vector3(2, 0, 0)});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    ramp->AddComponent<MeshFilter>()->SetMesh(mesh);
    ramp->AddComponent<NavMeshWalkable>();
    // Shares the ramp's mesh but lacks NavMeshWalkable, so its two triangles must not be counted.
    scene.CreateObject("PlainMesh")->AddComponent<MeshFilter>()->SetMesh(mesh);

    NavGeometry all = NavGeometry::FromScene(scene);
    EXPECT_EQ(all.triangleCount(), 2 * kBoxTriangles + 2);  // Static, OtherLayer and the ramp
    // The mask has one bit per layer. Bit 0 drops the box on layer 4, leaving 12 + 2 = 14
    // triangles.
    NavGeometry defaultLayer = NavGeometry::FromScene(scene, 1 << 0);
    EXPECT_EQ(defaultLayer.triangleCount(), kBoxTriangles + 2);
    // The unit box at the origin sets the lower corner, and the ramp's far edge at (2, 1, 4) sets
    // the upper one.
    EXPECT_EQ(defaultLayer.bounds().min(), Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(defaultLayer.bounds().max(), Vector3(2.0f, 1.0f, 4.0f));
}

TEST_F(NavTest, GeometryKeyFollowsTheLayoutsContent) {
    GameObject* box = Box("Box", Vector3(0, 0, 0), Vector3(2, 1, 2));
    uint64_t first = NavGeometry::FromScene(scene).ContentKey();
    // Extracting the unchanged scene again must give the same key.
    EXPECT_EQ(NavGeometry::FromScene(scene).ContentKey(), first);
    // A shift of one centimetre is enough to need another key.
    box->transform()->SetPosition(Vector3(0, 0, 0.01f));
    uint64_t moved = NavGeometry::FromScene(scene).ContentKey();
    EXPECT_NE(moved, first);
    // The position stays as it was, so only the new size can change the key this time.
    box->GetComponent<BoxCollider>()->size = Vector3(2, 1, 3);
    EXPECT_NE(NavGeometry::FromScene(scene).ContentKey(), moved);
}

// Every shape blocks the floor where it stands: the mesh point nearest its middle lies outside it
// (their tops are too small to keep).
struct ShapeCase {
    const char* name;
    void (*add)(GameObject&);
    float halfWidth;  // m, of the shape's footprint
};
class ShapeTest : public NavTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ShapeCutsAHoleInTheFloor) {
    Floor(Vector3(12, 0, 12));
    GameObject* shape = scene.CreateObject(GetParam().name);
    // The shapes are 2 m high, so a middle at y = 1 sets them right on the floor.
    shape->transform()->SetPosition(Vector3(0, 1, 0));
    GetParam().add(*shape);
    Vector3 nearest;
    ASSERT_TRUE(world().SamplePosition(Vector3(0, 0, 0), 3.0f, nearest));
    // The mesh keeps the agent's centre a radius away from obstacles, so the hole is wider than
    // the shape by that much on each side.
    float clearance = GetParam().halfWidth + NavSystem::Get().build.agentRadius;
    // The lower bound fails if the shape cuts no hole, the upper one if the hole is far too wide.
    // The slack allows for the voxel grid and for round shapes.
    EXPECT_GT(Vector3::Distance(Flat(nearest), Vector3()), clearance - 0.25f) << nearest;
    EXPECT_LT(Vector3::Distance(Flat(nearest), Vector3()), clearance + 0.35f) << nearest;
    // Rules out a point on top of the shape, which would be at about y = 2.
    EXPECT_NEAR(nearest.y, 0.0f, kSurface);
}
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Box", [](GameObject& o) { o.AddComponent<BoxCollider>()->size = Vector3(2, 2, 2); }, 1.0f},
                      ShapeCase{"Sphere", [](GameObject& o) { o.AddComponent<SphereCollider>()->radius = 1.0f; }, 1.0f},
                      ShapeCase{"ScaledBox",
                                [](GameObject& o) {
                                    // The scale must reach the collider: 2.5 m across gives the
                                    // half width of 1.25 passed below.
                                    o.transform()->SetLocalScale(Vector3(2.5f, 2, 2.5f));
                                    o.AddComponent<BoxCollider>();
                                },
                                1.25f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mw
