/*
 * Drives the navigation console commands as a user would type them and checks both the reply and
 * the effect on the scene. The drawing test follows one debug view from its creation through a
 * mesh rebuild to its removal. The crowd test spawns agents, lets them run, and reads the state
 * back through a further command. Frames have to be stepped between a change and its check, since
 * the view and agents act as the engine runs.
 */
#include "nav_fixture.h"
#include "platform/core/console.h"
#include "platform/nav/nav_mesh_debug_view.h"
#include "platform/render/mesh_filter.h"

namespace mw {
namespace {

// Needs a view that already has a mesh filter with a mesh, as both are dereferenced unchecked.
const Mesh& Shown(const NavMeshDebugView& view) { return *view.GetComponent<MeshFilter>()->sharedMesh; }

TEST_F(NavTest, ShowCommandDrawsTheMeshOverTheGroundAndFollowsARebuild) {
    Floor(Vector3(10, 0, 10));
    CommandResult shown = Console::Get().Execute("nav.show on");
    ASSERT_TRUE(shown.ok) << shown.message;
    NavMeshDebugView* view = NavMeshDebugView::Find();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject()->name(), "NavMeshDebug");
    Bounds covered = Shown(*view).bounds();
    // The floor less the agent's radius and the ledge's own cell.
    EXPECT_NEAR(covered.min().x, -4.25f, 0.05f);
    // The floor's edge is at 5, so the drawn mesh stops about 0.75 m short of it.
    EXPECT_NEAR(covered.max().z, 4.25f, 0.05f);
    EXPECT_NEAR(covered.center.y, view->lift, kSurface);
    int before = view->trianglesShown();
    EXPECT_GT(before, 0);
    EXPECT_NE(shown.message.find(std::to_string(before)), std::string::npos);

    Wall(Vector3(0, 0, 0), Vector3(2, 2, 2));
    world().Rebuild();
    // Gives the view a frame to pick up the rebuilt mesh before its triangles are counted.
    Step();
    EXPECT_GT(view->trianglesShown(), before);  // the wall's hole takes more triangles
    EXPECT_EQ(Shown(*view).triangles().size(), static_cast<size_t>(view->trianglesShown()) * 3);

    EXPECT_TRUE(Console::Get().Execute("nav.show").ok);  // toggles off
    // The view is looked for only after a frame has passed since the command.
    Step();
    EXPECT_EQ(NavMeshDebugView::Find(), nullptr);
    EXPECT_FALSE(Console::Get().Execute("nav.show sideways").ok);
}

TEST_F(NavTest, CrowdCommandPutsChasersOnTheMeshThatCatchTheRider) {
    Floor(Vector3(20, 0, 40), Vector3(0, 0, 10));
    // Must come before the rider is created, as the failure depends on there being no target.
    EXPECT_FALSE(Console::Get().Execute("nav.crowd 10").ok);  // nobody to chase yet
    GameObject* rider = scene.CreateObject("Rider");
    rider->SetTag("Player");
    // A rider exists by now, so these can fail only for their argument: missing, zero, too large
    // or not a number.
    for (const char* bad : {"nav.crowd", "nav.crowd 0", "nav.crowd 2001", "nav.crowd ten"})
        EXPECT_FALSE(Console::Get().Execute(bad).ok) << bad;
    CommandResult spawned = Console::Get().Execute("nav.crowd 40");
    ASSERT_TRUE(spawned.ok) << spawned.message;
    EXPECT_EQ(spawned.message, "40 test agents chase Rider");
    RunSeconds(6.0f);
    EXPECT_EQ(world().agentsOnMesh(), 40);
    CommandResult info = Console::Get().Execute("nav.info");
    ASSERT_TRUE(info.ok);
    nlohmann::json described = nlohmann::json::parse(info.message);
    EXPECT_EQ(described["agents"], 40);
    EXPECT_EQ(described["source"], "built");
    // Starts far too large, so finding no agents fails the check below. The rider stands at the
    // origin, and one chaser within 1 m of it is enough.
    float nearest = 1e9f;
    for (NavMeshAgent* agent : scene.FindObjectsOfType<NavMeshAgent>())
        nearest = std::min(nearest, Vector3::Distance(Flat(PositionOf(agent)), Vector3()));
    EXPECT_LT(nearest, 1.0f);
}

}  // namespace
}  // namespace mw
