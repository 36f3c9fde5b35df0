#pragma once
#include <memory>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/overlap_solver.h"

class dtCrowd;
struct dtCrowdAgent;

namespace mw {

// What one crowd member moves with; the crowd's own steering values are derived from these.
struct NavAgentParams {
    float radius = 0.5f;        // m
    float height = 2.0f;        // m
    float maxSpeed = 3.5f;      // m/s
    float acceleration = 8.0f;  // m/s²
    int avoidance = 4;          // 0 none, 1 low .. 4 high quality
};

// Steering values shared by every agent (the ratios are to the agent's radius).
struct NavCrowdTuning {
    float queryRangeRadii = 3.0f;         // neighbours and walls looked at, in radii
    float pathOptimizationRadii = 30.0f;  // how far ahead the path is straightened, in radii
    float separationWeight = 0.0f;        // 0: agents keep apart by avoidance and the overlap solver alone
    float slideDistance = 1.5f;           // m, a destination moved less than this slides the path's end
    float replanAfterSliding = 4.0f;      // m, slid this far in total, the path is planned again
    int overlapPasses = 2;                // passes of the overlap solver after each step
};

// One DetourCrowd on a mesh, tuned for many agents chasing one target: a destination that moves a
// little slides the end of the agent's path along the mesh instead of planning it again, the neighbour
// and wall searches reach only a few radii, and after each step agents that still overlap are pushed
// apart (OverlapSolver).
class NavCrowd {
public:
    NavCrowd(NavMesh& mesh, int capacity, float maxAgentRadius, NavCrowdTuning tuning = NavCrowdTuning());
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const { return capacity_; }
    float maxAgentRadius() const { return maxAgentRadius_; }  // m, no agent may be wider
    // The index of the new agent at a mesh point, or -1 when the crowd is full.
    int Add(const NavPoint& at, const NavAgentParams& params);
    void Remove(int index);
    void SetParams(int index, const NavAgentParams& params);
    void SetVelocity(int index, Vector3 velocity);

    // Sends the agent to a mesh point; false when the crowd refuses it.
    bool MoveTo(int index, const NavPoint& target);
    void Stop(int index);
    // One step of every agent: paths, steering, avoidance, collisions, movement.
    void Update(float deltaSeconds);

    Vector3 position(int index) const;
    Vector3 velocity(int index) const;
    bool onMesh(int index) const;
    bool hasPath(int index) const;
    // Along the path's next corners, then straight on to the target; 0 without a path.
    float RemainingDistance(int index) const;

private:
    NavMesh& mesh_;
    NavCrowdTuning tuning_;
    int capacity_;
    float maxAgentRadius_;
    dtCrowd* crowd_ = nullptr;
    std::vector<dtCrowdAgent*> active_;
    OverlapSolver overlaps_;
    std::unique_ptr<float[]> slid_;  // m slid since each agent's path was last planned
};

}  // namespace mw
