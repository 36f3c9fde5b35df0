#pragma once
#include <DetourCrowd.h>

#include <vector>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mw {

// A DetourCrowd used the way its samples use it, for comparison with the game's crowd on the same mesh:
// the agent settings of a default NavMeshAgent, Detour's usual flags (neighbours and walls within 12
// radii, separation, every path optimisation, the crowd's default avoidance) and a new move request
// towards the target for every agent every step.
class BareDetourCrowd {
public:
    BareDetourCrowd(NavMesh& mesh, int capacity) : mesh_(mesh), crowd_(dtAllocCrowd()) {
        NavMeshAgent defaults;
        crowd_->init(capacity, defaults.radius, &mesh.detour());
        params_.radius = defaults.radius;
        params_.height = defaults.height;
        params_.maxAcceleration = defaults.acceleration;
        params_.maxSpeed = defaults.speed;
        params_.collisionQueryRange = defaults.radius * 12.0f;
        params_.pathOptimizationRange = defaults.radius * 30.0f;
        params_.separationWeight = 2.0f;
        params_.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                              DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    }
    ~BareDetourCrowd() { dtFreeCrowd(crowd_); }
    BareDetourCrowd(const BareDetourCrowd&) = delete;
    BareDetourCrowd& operator=(const BareDetourCrowd&) = delete;

    void Add(Vector3 position) {
        NavPoint start;
        mesh_.Nearest(position, kSearch, start);
        ids_.push_back(crowd_->addAgent(&start.position.x, &params_));
    }
    void Step(Vector3 target, float seconds) {
        NavPoint goal;
        mesh_.Nearest(target, kSearch, goal);
        for (int id : ids_) crowd_->requestMoveTarget(id, goal.polygon, &goal.position.x);
        crowd_->update(seconds, nullptr);
    }

private:
    static constexpr Vector3 kSearch{2, 2, 2};  // m, half extents of a nearest-point search

    NavMesh& mesh_;
    dtCrowd* crowd_;
    dtCrowdAgentParams params_{};
    std::vector<int> ids_;
};

}  // namespace mw
