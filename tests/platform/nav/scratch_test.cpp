/*
 * Runs a bare Detour crowd of 300 agents, without the engine's agent component, on the mesh of a
 * walled square with four pillars, and prints how close the nearest two get. The target circles
 * the centre at radius 8; at each step it is resolved to a point on the mesh and requested for
 * each agent before the crowd is updated.
 */
#include <DetourCrowd.h>
#include "nav_fixture.h"
namespace mw {
TEST_F(NavTest, ScratchBare) {
    Floor(Vector3(42, 0, 42));
    for (float side : {-1.0f, 1.0f}) {
        Wall(Vector3(side * 20.5f, 0, 0), Vector3(1, 2, 42));
        Wall(Vector3(0, 0, side * 20.5f), Vector3(42, 2, 1));
        Wall(Vector3(side * 6.0f, 0, 6.0f), Vector3(2, 2, 2));
        Wall(Vector3(side * 6.0f, 0, -6.0f), Vector3(2, 2, 2));
    }
    NavMesh* mesh = world().mesh();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(512, 2.0f, &mesh->detour());
    std::vector<int> ids;
    for (int i = 0; i < 300; ++i) {
        Vector3 p(-18.0f + (i % 25) * 1.5f, 0, -19.0f + (i / 25) * 1.0f);
        dtCrowdAgentParams d{};
        d.radius = 0.5f; d.height = 2; d.maxAcceleration = 8; d.maxSpeed = 3.5f;
        d.collisionQueryRange = 6; d.pathOptimizationRange = 15; d.separationWeight = 2;
        d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        d.obstacleAvoidanceType = 3;
        // Detour reads three consecutive floats through this pointer, so x, y and z must lie side
        // by side in Vector3.
        ids.push_back(crowd->addAgent(&p.x, &d));
    }
    float t = 0;
    for (int s = 0; s < 150; ++s) {
        Vector3 target(8 * std::cos(t * 0.25f), 0, 8 * std::sin(t * 0.25f));
        NavPoint tp; mesh->Nearest(target, Vector3(2, 2, 2), tp);
        for (int id : ids) crowd->requestMoveTarget(id, tp.polygon, &tp.position.x);
        crowd->update(0.02f, nullptr);
        t += 0.02f;
        if (s % 25 == 0) {
            float closest = 1e9;
            for (size_t a = 0; a < ids.size(); ++a) for (size_t b = a + 1; b < ids.size(); ++b) {
                const float* pa = crowd->getAgent(ids[a])->npos; const float* pb = crowd->getAgent(ids[b])->npos;
                // Distance in the ground plane only. With a radius of 0.5, anything below 1.0
                // means that two agents overlap.
                closest = std::min(closest, std::hypot(pa[0] - pb[0], pa[2] - pb[2]));
            }
            printf("bare t %.1f closest %.3f\n", t, closest);
        }
    }
    dtFreeCrowd(crowd);
}
}
