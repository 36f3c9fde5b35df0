#include <cmath>
#include <vector>

#include "nav_fixture.h"

namespace mw {
namespace {

// A walled arena with four pillars; 300 agents start in rows at one end and chase a target that
// circles the middle. Every step: no two agents overlap by more than a radius, none is in a wall.
class CrowdChaseTest : public NavTest {
protected:
    static constexpr float kHalf = 20.0f;  // m, half the arena's inner side
    static constexpr int kAgents = 300;

    void SetUp() override {
        Floor(Vector3(2 * kHalf + 2, 0, 2 * kHalf + 2));
        for (float side : {-1.0f, 1.0f}) {
            walls.push_back({Vector3(side * (kHalf + 0.5f), 0, 0), Vector3(1, 2, 2 * kHalf + 2)});
            walls.push_back({Vector3(0, 0, side * (kHalf + 0.5f)), Vector3(2 * kHalf + 2, 2, 1)});
            walls.push_back({Vector3(side * 6.0f, 0, 6.0f), Vector3(2, 2, 2)});
            walls.push_back({Vector3(side * 6.0f, 0, -6.0f), Vector3(2, 2, 2)});
        }
        for (const auto& [center, size] : walls) Wall(center, size);
        for (int i = 0; i < kAgents; ++i) {
            NavMeshAgent* agent = Agent(Vector3(-18.0f + (i % 25) * 1.5f, 0, -19.0f + (i / 25) * 1.0f));
            agent->stoppingDistance = 1.0f;
            agents.push_back(agent);
        }
    }

    Vector3 Target(float seconds) const {
        float angle = seconds * 0.25f;  // rad/s: 2 m/s on a circle of 8 m
        return Vector3(8.0f * std::cos(angle), 0, 8.0f * std::sin(angle));
    }

    // How far the agent's disc reaches into the nearest wall (negative: clear of every wall).
    float DeepestIntoAWall(Vector3 p, float radius) const {
        float deepest = -1e9f;
        for (const auto& [center, size] : walls) {
            float qx = std::fabs(p.x - center.x) - size.x * 0.5f, qz = std::fabs(p.z - center.z) - size.z * 0.5f;
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qz, 0.0f));
            deepest = std::max(deepest, radius - (outside + std::min(std::max(qx, qz), 0.0f)));
        }
        return deepest;
    }

    std::vector<std::pair<Vector3, Vector3>> walls;  // centre, size
    std::vector<NavMeshAgent*> agents;
};

TEST_F(CrowdChaseTest, ThreeHundredChasersNeverOverlapByMoreThanARadiusNorEnterAWall) {
    const float radius = agents[0]->radius;
    float closestPair = 1e9f, deepestInWall = -1e9f, nearestToTarget = 1e9f;
    float seconds = 0.0f;
    for (int i = 0; i < 8 * 50; ++i) {
        Vector3 target = Target(seconds);
        for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(target));
        Step();
        seconds += step();
        std::vector<Vector3> p;
        for (NavMeshAgent* a : agents) p.push_back(PositionOf(a));
        for (size_t a = 0; a < p.size(); ++a) {
            deepestInWall = std::max(deepestInWall, DeepestIntoAWall(p[a], radius));
            ASSERT_LT(std::fabs(p[a].y), kSurface) << "agent " << a << " left the floor";
            for (size_t b = a + 1; b < p.size(); ++b)
                closestPair = std::min(closestPair, Vector3::Distance(Flat(p[a]), Flat(p[b])));
        }
        ASSERT_GE(closestPair, radius) << "agents overlap by more than a radius at step " << i;
        // The mesh's outline may cut a wall's corner by a cell: a disc may graze it, a centre never enters.
        ASSERT_LE(deepestInWall, 0.25f) << "an agent is in a wall at step " << i;
    }
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh());
        nearestToTarget = std::min(nearestToTarget, Vector3::Distance(Flat(PositionOf(a)), Flat(Target(seconds))));
    }
    EXPECT_LT(nearestToTarget, 1.5f);  // the chase caught up
}

// The target creeps a few centimetres a step around a long wall, and later jumps across it: the
// chaser's path follows it all the way (the end slides while it can, and is planned anew when not).
TEST_F(NavTest, ChaserFollowsATargetThatCreepsAroundAWallAndJumpsOverIt) {
    Floor(Vector3(30, 0, 30));
    Wall(Vector3(-3, 0, 0), Vector3(18, 2, 1));  // from x = -12 to 6 along z = 0
    NavMeshAgent* chaser = Agent(Vector3(-8, 0, -4));
    chaser->stoppingDistance = 0.5f;
    std::vector<Vector3> route;
    for (float x = -8; x < 9; x += 0.05f) route.emplace_back(x, 0, -3);
    for (float z = -3; z < 3; z += 0.05f) route.emplace_back(9, 0, z);
    for (float x = 9; x > -8; x -= 0.05f) route.emplace_back(x, 0, 3);
    for (const Vector3& target : route) {
        ASSERT_TRUE(chaser->SetDestination(target));
        Step();
    }
    RunSeconds(3.0f);
    EXPECT_LT(Vector3::Distance(Flat(PositionOf(chaser)), route.back()), 0.6f);
    EXPECT_GT(PositionOf(chaser).z, 0.0f);  // on the far side, behind the target

    ASSERT_TRUE(chaser->SetDestination(Vector3(-8, 0, -3)));  // back across the wall in one jump
    RunSeconds(12.0f);
    EXPECT_LT(Vector3::Distance(Flat(PositionOf(chaser)), Vector3(-8, 0, -3)), 0.6f);
}

}  // namespace
}  // namespace mw
