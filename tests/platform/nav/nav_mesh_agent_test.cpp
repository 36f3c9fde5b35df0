/*
 * Drives path-following agents over meshes made from plain floors and walls, and checks their
 * routes, timing, turning and parking, and what becomes of them when their objects are moved,
 * destroyed or left without ground. The usual order is to lay the ground, add agents, set a
 * destination and then step the world, reading the result from the object's position and the
 * agent's own state. An expectation that follows a call with no step between them tests what that
 * call does at once.
 */
#include <cmath>
#include <vector>

#include "nav_fixture.h"

namespace mw {
namespace {

// Inside the wall's footprint, less the part an agent's radius may overlap at the corners.
bool InsideFootprint(Vector3 p, Vector3 center, Vector3 size, float margin) {
    // Height is ignored, and the strict comparison counts a point on the edge as outside. A margin
    // of zero tests the full footprint; a positive one shrinks it on each side.
    return std::fabs(p.x - center.x) < size.x * 0.5f - margin && std::fabs(p.z - center.z) < size.z * 0.5f - margin;
}

// The wall spans x from -4 to 4 across the straight 10 m line to the goal, so a path that ignored
// it would show in the planned length, in the positions on the way and in the distance walked.
TEST_F(NavTest, AgentWalksAroundAWallAndStopsWithinItsStoppingDistance) {
    Floor(Vector3(20, 0, 20));
    const Vector3 wallCenter(0, 0, 0), wallSize(8, 2, 1);
    Wall(wallCenter, wallSize);
    NavMeshAgent* agent = Agent(Vector3(0, 0, -5));
    agent->stoppingDistance = 1.0f;
    const Vector3 goal(0, 0, 5);
    ASSERT_TRUE(agent->SetDestination(goal));
    Step();
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->hasPath());
    // Around the end of the wall and back: at least twice the hypotenuse to a wall end.
    float around = 2.0f * std::sqrt(4.0f * 4.0f + 5.0f * 5.0f);
    // The estimate is 2 * sqrt(41), about 12.8 m, so the plan must exceed 12.3 m; a line straight
    // through the wall would give only 10 m.
    EXPECT_GT(agent->remainingDistance(), around - 0.5f);

    float travelled = 0.0f;
    Vector3 last = PositionOf(agent);
    for (int i = 0; i < 15 * 50; ++i) {
        Step();
        Vector3 p = PositionOf(agent);
        // Checked after each step, because a shortcut through the wall would not show in the final
        // position.
        ASSERT_FALSE(InsideFootprint(p, wallCenter, wallSize, 0.0f)) << "crossed the wall at " << p;
        travelled += Vector3::Distance(p, last);
        last = p;
    }
    float left = Vector3::Distance(Flat(PositionOf(agent)), Flat(goal));
    EXPECT_LE(left, agent->stoppingDistance + 0.05f);
    EXPECT_GE(left, agent->stoppingDistance - 0.3f);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    // Of the 1.5 m allowed below the estimate, 1 m is the stopping distance, which is never
    // walked.
    EXPECT_GT(travelled, around - 1.5f);
    EXPECT_TRUE(agent->hasPath());
}

// From rest, at a = 8 m/s² up to v = 3.5 m/s: the 15 m mark is passed at 15 / v + v / 2a,
// whatever the step length.
class StepLengthTest : public NavTest, public ::testing::WithParamInterface<float> {};

// Speeding up takes v / a and covers v² / 2a; the rest of the distance d goes by at v, which adds
// up to d / v + v / 2a. For 15 m at 3.5 m/s and 8 m/s² that is 4.29 + 0.22, about 4.5 s.
TEST_P(StepLengthTest, AgentCoversADistanceInTheTimeItsSpeedAndAccelerationGive) {
    Time::SetFixedDeltaTime(GetParam());
    Floor(Vector3(10, 0, 40), Vector3(0, 0, 15));
    NavMeshAgent* agent = Agent(Vector3(0, 0, -2));
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 32)));
    float start = PositionOf(agent).z;
    float time = 0.0f;
    // The 10 s limit ends the loop when the agent is stuck, and the time check below then fails.
    while (PositionOf(agent).z - start < 15.0f && time < 10.0f) {
        Step();
        time += GetParam();
    }
    float expected = 15.0f / agent->speed + agent->speed / (2.0f * agent->acceleration);
    // The mark is noticed only at the end of a step, so the measured time may run up to one step
    // late and the tolerance grows with the step.
    EXPECT_NEAR(time, expected, 0.03f + GetParam());
    // The goal is 34 m from the start, so at the 15 m mark the agent is not braking yet.
    EXPECT_NEAR(agent->velocity().magnitude(), agent->speed, 0.01f);
    EXPECT_NEAR(PositionOf(agent).x, 0.0f, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Steps, StepLengthTest, ::testing::Values(1.0f / 30.0f, 1.0f / 50.0f, 1.0f / 100.0f));

TEST_F(NavTest, DisabledAgentIsParkedAndReenabledWhereItsObjectIs) {
    Floor(Vector3(20, 0, 20));
    NavMeshAgent* agent = Agent(Vector3(-5, 0, -5));
    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 5)));
    RunSeconds(1.0f);
    // The agent must really be moving here, or the zero velocity after it is enabled again would
    // prove nothing.
    ASSERT_GT(agent->velocity().magnitude(), 1.0f);
    EXPECT_EQ(world().agentCount(), 1);

    agent->SetEnabled(false);
    // No step comes first: the agent leaves the crowd within the SetEnabled call.
    EXPECT_EQ(world().agentCount(), 0);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vector3(0, 0, 0)));
    const Vector3 parked(3, 0, -4);
    agent->transform()->SetPosition(parked);
    RunSeconds(0.5f);
    EXPECT_EQ(PositionOf(agent), parked);  // nothing moves a parked agent

    agent->SetEnabled(true);
    Step();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(Vector3::Distance(PositionOf(agent), parked), kSurface);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    EXPECT_FALSE(agent->hasPath());  // the old path went with the parking
}

// A position written to the transform replaces the agent's own at the next step, while the
// destination survives. From (0, 6) to (5, 0) is about 7.8 m, well within 6 s at 3.5 m/s.
TEST_F(NavTest, ObjectMovedByHandIsTakenAsAWarp) {
    Floor(Vector3(20, 0, 20));
    NavMeshAgent* agent = Agent(Vector3(-5, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 0)));
    RunSeconds(1.0f);
    agent->transform()->SetPosition(Vector3(0, 0, 6));
    Step();
    Vector3 p = PositionOf(agent);
    EXPECT_NEAR(p.z, 6.0f, 0.2f);
    RunSeconds(6.0f);
    EXPECT_LT(Vector3::Distance(PositionOf(agent), Vector3(5, 0, 0)), 0.3f);  // still heading there

    EXPECT_FALSE(agent->Warp(Vector3(50, 0, 50)));  // nowhere near the mesh
    // A refused warp must leave the agent where it was.
    EXPECT_LT(Vector3::Distance(PositionOf(agent), Vector3(5, 0, 0)), 0.3f);
    EXPECT_TRUE(agent->Warp(Vector3(-3, 0.5f, -3)));
    EXPECT_LT(Vector3::Distance(PositionOf(agent), Vector3(-3, 0, -3)), kSurface);  // at once, on the surface
}

struct ParentCase {
    const char* name;
    bool parentIsAgent;
};
class MovingParentTest : public NavTest, public ::testing::WithParamInterface<ParentCase> {};

// The child walks +z while its parent goes +x; the child's world path is that of a twin without a parent.
TEST_P(MovingParentTest, ChildAgentKeepsItsOwnWorldPath) {
    Floor(Vector3(60, 0, 30), Vector3(10, 0, 5));
    GameObject* group = scene.CreateObject("Group");
    group->transform()->SetPosition(Vector3(-10, 0, -8));
    NavMeshAgent* leader = nullptr;
    if (GetParam().parentIsAgent) {
        leader = group->AddComponent<NavMeshAgent>();
        ASSERT_TRUE(leader->SetDestination(Vector3(15, 0, -8)));
    }
    NavMeshAgent* child = Agent(Vector3(-10, 0, -3), group->transform());
    NavMeshAgent* twin = Agent(Vector3(20, 0, -3));
    ASSERT_TRUE(child->SetDestination(Vector3(-10, 0, 12)));
    ASSERT_TRUE(twin->SetDestination(Vector3(20, 0, 12)));
    Step();
    for (int i = 0; i < 4 * 50; ++i) {
        // The move comes before the step, so the agent finds its object already carried 0.1 m
        // along and has to cancel that. Over 200 steps the parent goes 20 m, from x = -10 to 10.
        if (!leader) group->transform()->Translate(Vector3(0.1f, 0, 0), Space::World);
        Step();
        Vector3 c = PositionOf(child), t = PositionOf(twin);
        ASSERT_NEAR(c.x, -10.0f, 0.01f) << "dragged at step " << i;
        ASSERT_NEAR(c.z, t.z, 0.01f) << "at step " << i;
    }
    EXPECT_GT(group->transform()->position().x, 0.0f);
    EXPECT_GT(PositionOf(child).z, 8.0f);
}
// The names become test name suffixes, where gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Parents, MovingParentTest,
                         ::testing::Values(ParentCase{"ParentAgent", true}, ParentCase{"ParentMovedByHand", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, ZeroSpeedStandsStillAndKeepsThePath) {
    Floor(Vector3(20, 0, 20));
    NavMeshAgent* agent = Agent(Vector3(-5, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 0)));
    RunSeconds(0.5f);
    agent->speed = 0.0f;
    // The first second lets the agent brake to rest; only the second one is compared.
    RunSeconds(1.0f);
    Vector3 held = PositionOf(agent);
    RunSeconds(1.0f);
    EXPECT_LT(Vector3::Distance(PositionOf(agent), held), 0.001f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 5.0f - held.x, 0.05f);
    agent->speed = 3.5f;
    RunSeconds(4.0f);
    EXPECT_LT(Vector3::Distance(PositionOf(agent), Vector3(5, 0, 0)), 0.3f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavTest, AgentFacesWhereItGoesAtItsAngularSpeed) {
    Floor(Vector3(20, 0, 20));
    NavMeshAgent* agent = Agent(Vector3(0, 0, 0));
    agent->angularSpeed = 90.0f;
    ASSERT_TRUE(agent->SetDestination(Vector3(8, 0, 0)));  // +x: a quarter turn from facing +z
    Step();
    RunSeconds(0.5f);
    EXPECT_NEAR(agent->transform()->eulerAngles().y, 90.0f * (0.5f + step()), 3.0f);
    RunSeconds(1.0f);
    // At 90 degrees a second the 1.5 s would give 135 degrees, so this shows that the turn ends at
    // the heading.
    EXPECT_NEAR(agent->transform()->eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(NavTest, SceneWithoutGroundGivesAgentsOffTheMesh) {
    NavMeshAgent* agent = Agent(Vector3(0, 0, 0));
    Step(3);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vector3(1, 0, 1)));
    EXPECT_FALSE(agent->Warp(Vector3(1, 0, 1)));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(world().info().source, NavMeshSource::None);

    // Ground laid later counts once another agent comes.
    Floor(Vector3(10, 0, 10));
    // The new agent makes the world look for ground again, and the first one, still waiting off
    // the mesh, joins it by the same step.
    NavMeshAgent* second = Agent(Vector3(1, 0, 1));
    Step();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(second->isOnNavMesh());
    EXPECT_TRUE(second->SetDestination(Vector3(-2, 0, -2)));
}

TEST_F(NavTest, AgentsLeaveTheCrowdWhenDestroyedAndTheCrowdGrowsPastItsFirstSize) {
    Floor(Vector3(40, 0, 40));
    std::vector<NavMeshAgent*> agents;
    // Ten rows of ten, 3 m apart, from (-15, -15) to (12, 12). Agent 99 starts at (12, 12), so one
    // metre along x brings it to (13, 12).
    for (int i = 0; i < 100; ++i) agents.push_back(Agent(Vector3(-15.0f + (i % 10) * 3.0f, 0, -15.0f + (i / 10) * 3.0f)));
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(PositionOf(a) + Vector3(1, 0, 0)));
    RunSeconds(2.0f);
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_LT(Vector3::Distance(PositionOf(agents[99]), Vector3(13, 0, 12)), 0.2f);
    for (int i = 0; i < 50; ++i) Object::Destroy(agents[i]->gameObject());
    Step();
    EXPECT_EQ(world().agentCount(), 50);
    // Agent 60 sets out from about (-14, 3) and has some 18.4 m to go, about 5.5 s at 3.5 m/s. A
    // destroyed agent left in the crowd could keep it off the goal.
    ASSERT_TRUE(agents[60]->SetDestination(Vector3(0, 0, -9)));  // where the destroyed ones stood
    RunSeconds(8.0f);
    EXPECT_LT(Vector3::Distance(PositionOf(agents[60]), Vector3(0, 0, -9)), 0.2f);
}

}  // namespace
}  // namespace mw
