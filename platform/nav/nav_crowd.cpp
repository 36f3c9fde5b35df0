/*
 * Drives a DetourCrowd whose agents are known by slot index. Add claims a slot, SetParams and
 * MoveTo steer it between steps, and Update moves every agent and then separates those that
 * overlap. MoveTo decides how costly a new destination is: ignored, slid along the existing path
 * or planned again, with slid_ counting the metres slid per slot. Positions and velocities are
 * read straight from Detour's agents, so they reflect the latest Update.
 */
#include "platform/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace mw {

namespace {
// Adaptive velocity sampling per avoidance quality 1 to 4: divisions, rings, depth; (divisions x rings + 1)
// x depth velocities are tried: 11, 15, 22, 30 (the crowd's own default tries 75).
constexpr unsigned char kAvoidance[4][3] = {{5, 2, 1}, {7, 2, 1}, {5, 2, 2}, {7, 2, 2}};
// Targets closer than this count as the same point.
constexpr float kSameTarget = 1e-3f;  // m

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

// True for a finished path and for one still being worked out. No target, a failed request and
// plain velocity steering are left out, so MoveTo asks again in those states.
bool Planned(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

dtCrowdAgentParams DetourParams(const NavAgentParams& p, const NavCrowdTuning& tuning) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.maxSpeed;
    // Ranges scale with the agent: at radius 0.5 and the default tuning, neighbours are searched
    // within 1.5 m and the path is optimized over 15 m.
    d.collisionQueryRange = p.radius * tuning.queryRangeRadii;
    d.pathOptimizationRange = p.radius * tuning.pathOptimizationRadii;
    d.separationWeight = tuning.separationWeight;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (tuning.separationWeight > 0.0f) d.updateFlags |= DT_CROWD_SEPARATION;
    if (p.avoidance > 0) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Quality 1 to 4 selects slot 0 to 3, as filled by the constructor. Quality 0 also clamps to
    // slot 0, but its avoidance flag is off, so the slot goes unused.
    d.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(p.avoidance, 1, 4) - 1);
    d.queryFilterType = 0;
    return d;
}
}  // namespace

// The mesh is kept by reference and also handed to Detour, so it must outlive the crowd. The
// per-agent arrays are sized once, to capacity.
NavCrowd::NavCrowd(NavMesh& mesh, int capacity, float maxAgentRadius, NavCrowdTuning tuning)
    : mesh_(mesh), tuning_(tuning), capacity_(capacity), maxAgentRadius_(maxAgentRadius), crowd_(dtAllocCrowd()),
      active_(static_cast<size_t>(capacity)),
      slid_(std::make_unique<float[]>(static_cast<size_t>(capacity))) {
    crowd_->init(capacity, maxAgentRadius, &mesh.detour());
    for (int quality = 0; quality < 4; ++quality) {
        // Starts from a copy of Detour's own settings, so that only the sampling pattern changes
        // and the weights stay.
        dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(quality);
        params.adaptiveDivs = kAvoidance[quality][0];
        params.adaptiveRings = kAvoidance[quality][1];
        params.adaptiveDepth = kAvoidance[quality][2];
        crowd_->setObstacleAvoidanceParams(quality, &params);
    }
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

int NavCrowd::Add(const NavPoint& at, const NavAgentParams& params) {
    dtCrowdAgentParams d = DetourParams(params, tuning_);
    int index = crowd_->addAgent(&at.position.x, &d);
    // Slots are reused after Remove, so the distance slid by an earlier agent must not count
    // against the new one.
    if (index >= 0) slid_[index] = 0.0f;
    return index;
}

void NavCrowd::Remove(int index) { crowd_->removeAgent(index); }

// The index must be one that Add returned. Flags are built afresh on each call, so avoidance
// dropped below comes back once a later call finds a neighbour or wall in reach; call it between
// steps to keep that current.
void NavCrowd::SetParams(int index, const NavAgentParams& params) {
    dtCrowdAgentParams d = DetourParams(params, tuning_);
    // Avoidance picks among velocities up to the top speed: none to pick for an agent that stands, and
    // nothing to avoid for one that had no neighbour and no wall in reach at the last step.
    const dtCrowdAgent* agent = crowd_->getAgent(index);
    if (params.maxSpeed <= 0.0f || (agent->nneis == 0 && agent->boundary.getSegmentCount() == 0))
        d.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    crowd_->updateAgentParameters(index, &d);
}

void NavCrowd::SetVelocity(int index, Vector3 velocity) {
    // Overwrites the velocity that the next step accelerates from, without touching the target.
    if (dtCrowdAgent* agent = crowd_->getEditableAgent(index)) dtVcopy(agent->vel, &velocity.x);
}

bool NavCrowd::MoveTo(int index, const NavPoint& target) {
    dtCrowdAgent* agent = crowd_->getEditableAgent(index);
    if (!agent || !agent->active) return false;
    float moved = dtVdist(&target.position.x, agent->targetPos);
    // Already heading there or waiting for that path; asking again would restart the planning.
    if (moved < kSameTarget && Planned(agent->targetState)) return true;
    // Sliding needs a finished path, a small move and room left in the total. The corridor may
    // stop short at a wall, so its end is compared with the target on the ground plane, and a miss
    // falls through to planning. With the defaults, a target moving 0.5 m per call slides seven
    // times to 3.5 m; the eighth would reach 4.0 and plans again.
    if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && moved < tuning_.slideDistance &&
        slid_[index] + moved < tuning_.replanAfterSliding &&
        agent->corridor.moveTargetPosition(&target.position.x, &mesh_.query(), &mesh_.filter()) &&
        dtVdist2DSqr(agent->corridor.getTarget(), &target.position.x) < kSameTarget * kSameTarget) {
        // Detour's record of the target has to match the moved corridor end, since the next call
        // measures its distance from targetPos.
        dtVcopy(agent->targetPos, agent->corridor.getTarget());
        agent->targetRef = agent->corridor.getLastPoly();
        slid_[index] += moved;
        return true;
    }
    slid_[index] = 0.0f;
    return crowd_->requestMoveTarget(index, target.polygon, &target.position.x);
}

void NavCrowd::Stop(int index) { crowd_->resetMoveTarget(index); }

void NavCrowd::Update(float deltaSeconds) {
    crowd_->update(deltaSeconds, nullptr);
    // The list is collected after the step, so the solver sees the new positions; active_ has
    // capacity_ entries and cannot be overrun.
    int count = crowd_->getActiveAgents(active_.data(), capacity_);
    overlaps_.Solve(active_.data(), count, mesh_, tuning_.overlapPasses);
}

Vector3 NavCrowd::position(int index) const { return ToVector(crowd_->getAgent(index)->npos); }

Vector3 NavCrowd::velocity(int index) const { return ToVector(crowd_->getAgent(index)->vel); }

bool NavCrowd::onMesh(int index) const {
    const dtCrowdAgent* agent = crowd_->getAgent(index);
    return agent && agent->active && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavCrowd::hasPath(int index) const {
    const dtCrowdAgent* agent = crowd_->getAgent(index);
    return agent && agent->active && Planned(agent->targetState);
}

// Measures from the agent through its upcoming corners. Detour keeps just the next few, so a long
// path is partly estimated.
float NavCrowd::RemainingDistance(int index) const {
    const dtCrowdAgent* agent = crowd_->getAgent(index);
    if (!hasPath(index)) return 0.0f;
    // While a path is being planned the corners do not yet belong to this target, so the straight
    // distance is used.
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return dtVdist(agent->npos, agent->targetPos);
    float distance = 0.0f;
    const float* previous = agent->npos;
    for (int i = 0; i < agent->ncorners; ++i) {
        distance += dtVdist(previous, &agent->cornerVerts[i * 3]);
        previous = &agent->cornerVerts[i * 3];
    }
    bool reachesEnd = agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END);
    // The end flag on the last corner means the sum is complete. Otherwise the rest is a straight
    // line: corners after 2 m and 3 m more, with 10 m left to the target, give 15 m.
    return reachesEnd ? distance : distance + dtVdist(previous, agent->targetPos);
}

}  // namespace mw
