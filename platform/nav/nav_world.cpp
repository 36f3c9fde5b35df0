/*
 * Moves the agents of one scene once per fixed step: settings and destinations go into the crowd,
 * the crowd is advanced, and its positions and headings are written to the transforms. An agent is
 * known by its handle, an index into slots_, and its slot's crowd index stays -1 until Place finds
 * mesh near it. SetDestination only marks the slot, and the next Step passes the target on. The
 * mesh is made when first asked for, and the crowd exists only once there is a mesh. Recreate
 * renumbers the agents in the crowd, so their indices must be read from the slots again
 * afterwards.
 */
#include "platform/nav/nav_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_world.h"

namespace mw {

namespace {
// Agents the first crowd has room for; Place doubles the capacity when Add returns a negative
// index.
constexpr int kFirstCapacity = 64;
constexpr float kTurnSpeed = 0.1f;  // m/s, slower agents keep their heading
constexpr float kMinSize = 0.01f;   // m, the least radius and height handed to the crowd

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A scene without a physics world counts as having no colliders.
int ColliderCount(const Scene& scene) {
    const PhysicsWorld* physics = scene.FindWorld<PhysicsWorld>();
    return physics ? physics->colliderCount() : 0;
}

// Counts the ancestors: 0 for a root object, 2 for a grandchild. The transform must not be null.
int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}
}  // namespace

NavWorld::NavWorld(Scene& scene) : scene_(scene) {}

// crowd_ is declared after mesh_, so it is destroyed first, while the mesh it was built on still
// exists.
NavWorld::~NavWorld() = default;

void NavWorld::OnPhase(FramePhase phase, float deltaSeconds) {
    if (phase == FramePhase::FixedStep) Step(deltaSeconds);
}

// Only an attempt that found no triangles is repeated, at most once a frame unless the collider
// count changes. If there was geometry but the build failed, the result stands until Rebuild.
NavMesh* NavWorld::mesh() {
    // A scene without ground when last looked at may have some by the next frame.
    bool retry = !mesh_ && info_.sourceTriangles == 0 &&
                 (Time::frameCount() != attemptFrame_ || ColliderCount(scene_) != attemptColliders_);
    if (!attempted_ || retry) MakeMesh(true);
    return mesh_.get();
}

// Agents leave the old crowd here and join the new one in the next Step, from where their
// transforms are.
void NavWorld::Rebuild() {
    for (Slot& slot : slots_)
        if (slot.agent) Unplace(slot);
    // The crowd was built on the mesh, so it goes first.
    crowd_.reset();
    mesh_.reset();
    MakeMesh(true);
    // Destinations are looked up again on the new mesh, and one with no mesh near it any more is
    // dropped. Sample takes the point by value, so it may write its result over the same
    // destination.
    for (Slot& slot : slots_)
        if (slot.agent && slot.hasDestination) slot.hasDestination = Sample(slot.destination.position, slot.destination);
}

// Expects mesh_ and crowd_ to be empty. The attempt is recorded before anything can fail, so
// mesh() can tell when another try is worthwhile; meshVersion_ goes up for failed attempts too.
void NavWorld::MakeMesh(bool useCache) {
    auto start = std::chrono::steady_clock::now();
    attempted_ = true;
    ++meshVersion_;
    attemptFrame_ = Time::frameCount();
    attemptColliders_ = ColliderCount(scene_);
    // The remembered sample belongs to the previous mesh.
    hasLastSample_ = false;
    info_ = {};
    NavSystem& system = NavSystem::Get();
    NavGeometry geometry = NavGeometry::FromScene(scene_, system.layerMask);
    info_.sourceTriangles = geometry.triangleCount();
    if (geometry.empty()) {
        info_.error = "the scene has no static colliders or walkable meshes";
        return;
    }
    // The key is made from both the geometry and the build settings, so a change to either looks
    // for a different cache entry.
    uint64_t key = NavMeshBuilder::CacheKey(geometry, system.build);
    const NavMeshCache& cache = system.cache();
    if (cache.enabled()) info_.cacheFile = cache.FileFor(scene_.name(), key).string();
    std::string error;
    if (useCache) {
        if (auto data = cache.Load(scene_.name(), key, error)) {
            mesh_ = NavMesh::FromData(*data, error);
            info_.source = NavMeshSource::Cache;
        }
        if (!error.empty()) Log::Warning("navigation mesh cache: " + error);
    }
    // Also reached when cached data was read but gave no mesh; it is then built afresh and stored
    // under the same key.
    if (!mesh_) {
        NavMeshBuilder::Result built = NavMeshBuilder::Build(geometry, system.build);
        if (!built.data.empty()) mesh_ = NavMesh::FromData(built.data, built.error);
        if (!mesh_) {
            info_.error = built.error;
            Log::Warning("scene '" + scene_.name() + "' has no navigation mesh: " + built.error);
            return;
        }
        info_.source = NavMeshSource::Built;
        if (cache.enabled() && !cache.Store(scene_.name(), key, built.data, error))
            Log::Warning("navigation mesh cache: " + error);
    }
    info_.polygons = mesh_->polygonCount();
    crowd_ = std::make_unique<NavCrowd>(*mesh_, kFirstCapacity, system.build.agentRadius);
    info_.milliseconds = MillisecondsSince(start);
}

// Looks for the mesh point nearest to point, remembering the last answer, misses included. Once
// there is a mesh, out is written even when false is returned, so callers must check the result
// before using it.
bool NavWorld::Sample(Vector3 point, NavPoint& out) {
    if (!mesh()) return false;
    if (!hasLastSample_ || !(point == lastSampled_)) {
        float d = NavSystem::Get().sampleDistance;
        lastSampleFound_ = mesh_->Nearest(point, Vector3(d, d, d), lastSample_);
        lastSampled_ = point;
        hasLastSample_ = true;
    }
    out = lastSample_;
    return lastSampleFound_;
}

// Searches directly instead of through Sample, whose remembered answer holds for the system's
// sampleDistance and not for maxDistance. On failure onMesh is left as it was.
bool NavWorld::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) {
    NavPoint found;
    if (!mesh() || !mesh_->Nearest(point, Vector3(maxDistance, maxDistance, maxDistance), found)) return false;
    onMesh = found.position;
    return true;
}

// Only reserves a slot; the agent enters the crowd in the next Step or by Warp. Slots are never
// erased, so handles stay valid while others come and go, but growing slots_ may move them, so no
// Slot reference may be kept across this call.
int NavWorld::AddAgent(NavMeshAgent& agent) {
    int handle;
    if (freeSlots_.empty()) {
        handle = static_cast<int>(slots_.size());
        slots_.emplace_back();
    } else {
        handle = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[handle] = Slot{};
    slots_[handle].agent = &agent;
    ++agentCount_;
    return handle;
}

// Call once per handle: a second call would list the slot as free twice, and two agents would end
// up sharing it.
void NavWorld::RemoveAgent(int handle) {
    Slot& slot = slots_[handle];
    Unplace(slot);
    slot = Slot{};
    freeSlots_.push_back(handle);
    --agentCount_;
}

// Puts an agent that is outside the crowd onto the mesh near position, which is the object's own
// position, baseOffset above the surface. On false the slot stays unplaced and the transform is
// untouched.
bool NavWorld::Place(Slot& slot, Vector3 position) {
    NavPoint at;
    if (!crowd_ || !Sample(position - Vector3(0, slot.agent->baseOffset, 0), at)) return false;
    NavAgentParams params = ParamsOf(slot);
    // The slot has no crowd index yet, so Recreate passes over it and it is added just once,
    // below.
    if (params.radius > crowd_->maxAgentRadius()) Recreate(crowd_->capacity(), params.radius);
    slot.crowd = crowd_->Add(at, params);
    if (slot.crowd < 0) {
        Recreate(crowd_->capacity() * 2, crowd_->maxAgentRadius());
        slot.crowd = crowd_->Add(at, params);
    }
    if (slot.crowd < 0) return false;
    // The crowd does not know this agent's destination yet, so the next Step has to send it.
    slot.destinationChanged = slot.hasDestination;
    Transform* t = slot.agent->transform();
    t->SetPosition(at.position + Vector3(0, slot.agent->baseOffset, 0));
    // Read back rather than computed, so that rounding on the way through the parent is not taken
    // for a move by hand in Step.
    slot.writtenLocal = t->localPosition();
    return true;
}

void NavWorld::Unplace(Slot& slot) {
    if (slot.crowd >= 0 && crowd_) crowd_->Remove(slot.crowd);
    slot.crowd = -1;
}

// Needs an existing crowd and mesh. Positions and velocities are carried over, and destinations
// are marked to be sent again.
void NavWorld::Recreate(int capacity, float radius) {
    auto fresh = std::make_unique<NavCrowd>(*mesh_, capacity, radius);
    for (Slot& slot : slots_) {
        if (!slot.agent || slot.crowd < 0) continue;
        NavPoint at;
        at.position = crowd_->position(slot.crowd);
        Vector3 velocity = crowd_->velocity(slot.crowd);
        // ParamsOf still reads the remaining distance from the old crowd through the old index, so
        // crowd_ may be replaced only after the loop.
        slot.crowd = fresh->Add(at, ParamsOf(slot));
        fresh->SetVelocity(slot.crowd, velocity);
        slot.destinationChanged = slot.hasDestination;
    }
    crowd_ = std::move(fresh);
}

// Turns the agent's public fields into values in range for the crowd; negative speeds and
// accelerations count as zero.
NavAgentParams NavWorld::ParamsOf(const Slot& slot) const {
    const NavMeshAgent& a = *slot.agent;
    NavAgentParams p;
    p.radius = std::max(a.radius, kMinSize);
    p.height = std::max(a.height, kMinSize);
    p.acceleration = std::max(a.acceleration, 0.0f);
    p.avoidance = std::clamp(a.obstacleAvoidanceType, 0, 4);
    p.maxSpeed = std::max(a.speed, 0.0f);
    if (slot.hasDestination && slot.crowd >= 0 && !slot.destinationChanged) {
        // Brake so as to come to rest at the stopping distance.
        float left = crowd_->RemainingDistance(slot.crowd) - std::max(a.stoppingDistance, 0.0f);
        // From v² = 2·a·d: with acceleration 8, 5 m to go and a stopping distance of 1 m, 4 m are
        // left and the limit is √64 = 8 m/s. It reaches 0 at the stopping distance.
        p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2.0f * p.acceleration * std::max(left, 0.0f)));
    }
    return p;
}

// Every agent's input is handed over before the single crowd update, and transforms are written
// only after it.
void NavWorld::Step(float deltaSeconds) {
    if (agentCount_ == 0 || !mesh()) return;
    for (Slot& slot : slots_) {
        if (!slot.agent) continue;
        Transform* t = slot.agent->transform();
        // The local position is compared, so being carried along by a moving parent does not count
        // as a move by hand.
        if (slot.crowd >= 0 && !(t->localPosition() == slot.writtenLocal)) Unplace(slot);  // moved by hand
        // An agent with no mesh in reach is skipped and tried again in the next step.
        if (slot.crowd < 0 && !Place(slot, t->position())) continue;
        NavAgentParams params = ParamsOf(slot);
        // Must come before SetParams and MoveTo: it gives the slot a new crowd index and marks its
        // destination to be sent again.
        if (params.radius > crowd_->maxAgentRadius()) Recreate(crowd_->capacity(), params.radius);
        crowd_->SetParams(slot.crowd, params);
        if (slot.destinationChanged) crowd_->MoveTo(slot.crowd, slot.destination);
        slot.destinationChanged = false;
    }
    crowd_->Update(deltaSeconds);
    WriteTransforms(deltaSeconds);
}

// Parents first, so that a child written after its parent keeps its own world position.
void NavWorld::WriteTransforms(float deltaSeconds) {
    // Clearing the inner lists keeps their memory for the next step.
    for (auto& level : byDepth_) level.clear();
    for (Slot& slot : slots_) {
        if (!slot.agent || slot.crowd < 0) continue;
        size_t depth = static_cast<size_t>(Depth(slot.agent->transform()));
        if (byDepth_.size() <= depth) byDepth_.resize(depth + 1);
        byDepth_[depth].push_back(&slot);
    }
    for (auto& level : byDepth_)
        for (Slot* slot : level) WriteBack(*slot, deltaSeconds);
}

void NavWorld::WriteBack(Slot& slot, float deltaSeconds) {
    const NavMeshAgent& a = *slot.agent;
    Transform* t = a.transform();
    Vector3 heading = crowd_->velocity(slot.crowd);
    // Flattened, so that walking up or down a slope does not tilt the object.
    heading.y = 0.0f;
    bool turns = a.updateRotation && heading.sqrMagnitude() > kTurnSpeed * kTurnSpeed;
    // Read before the move, which does not change it but would have it worked out again.
    Quaternion rotation = turns ? t->rotation() : Quaternion::identity();
    t->SetPosition(crowd_->position(slot.crowd) + Vector3(0, a.baseOffset, 0));
    // Turns by at most angularSpeed times the step: 120 over 0.02 s allows 2.4.
    if (turns)
        t->SetRotation(Quaternion::RotateTowards(rotation, Quaternion::LookRotation(heading),
                                                 std::max(a.angularSpeed, 0.0f) * deltaSeconds));
    slot.writtenLocal = t->localPosition();
}

// Samples into a local point, so a target out of reach leaves the current destination in place. It
// also works for an agent not yet on the mesh, which keeps the target until it is placed.
bool NavWorld::SetDestination(int handle, Vector3 target) {
    Slot& slot = slots_[handle];
    NavPoint point;
    if (!Sample(target, point)) return false;
    // Asking again for the same mesh point does not restart the path, so callers may repeat a
    // target every frame.
    if (!slot.hasDestination || !(point.position == slot.destination.position)) slot.destinationChanged = true;
    slot.destination = point;
    slot.hasDestination = true;
    return true;
}

Vector3 NavWorld::Destination(int handle) const {
    const Slot& slot = slots_[handle];
    return slot.hasDestination ? slot.destination.position : slot.agent->transform()->position();
}

// Samples before leaving the crowd, so a failed lookup leaves the agent where it was. Place takes
// baseOffset off again, which is why it is added here. A destination survives the warp.
bool NavWorld::Warp(int handle, Vector3 position) {
    Slot& slot = slots_[handle];
    NavPoint at;
    if (!Sample(position, at)) return false;
    Unplace(slot);
    return Place(slot, at.position + Vector3(0, slot.agent->baseOffset, 0));
}

// Clearing destinationChanged as well keeps the next Step from sending the abandoned target.
void NavWorld::ResetPath(int handle) {
    Slot& slot = slots_[handle];
    slot.hasDestination = false;
    slot.destinationChanged = false;
    if (slot.crowd >= 0) crowd_->Stop(slot.crowd);
}

// Until the crowd has been given the destination there is no path to measure, so the straight-line
// distance from the object stands in. Without a destination the result is 0.
float NavWorld::RemainingDistance(int handle) const {
    const Slot& slot = slots_[handle];
    if (!slot.hasDestination) return 0.0f;
    if (slot.crowd < 0 || slot.destinationChanged)
        return Vector3::Distance(slot.agent->transform()->position(), slot.destination.position);
    return crowd_->RemainingDistance(slot.crowd);
}

// A destination still waiting to be sent counts as a path, so the answer does not turn false
// between SetDestination and the next Step.
bool NavWorld::HasPath(int handle) const {
    const Slot& slot = slots_[handle];
    return slot.hasDestination && (slot.crowd < 0 || slot.destinationChanged || crowd_->hasPath(slot.crowd));
}

Vector3 NavWorld::Velocity(int handle) const {
    const Slot& slot = slots_[handle];
    return slot.crowd >= 0 ? crowd_->velocity(slot.crowd) : Vector3();
}

int NavWorld::agentsOnMesh() const {
    int count = 0;
    for (const Slot& slot : slots_) count += slot.agent && slot.crowd >= 0 && crowd_->onMesh(slot.crowd);
    return count;
}

bool NavWorld::IsOnNavMesh(int handle) const {
    const Slot& slot = slots_[handle];
    return slot.crowd >= 0 && crowd_->onMesh(slot.crowd);
}

}  // namespace mw
