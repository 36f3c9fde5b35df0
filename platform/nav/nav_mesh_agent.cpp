/*
 * Passes each request on to the scene's NavWorld under the handle it gave out in OnEnable. The
 * handle is the only sign of membership: while it is negative, requests do nothing or return
 * false, and the getters give neutral values. It is set only after world_, so a valid handle
 * implies a world.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/scene.h"
#include "platform/nav/nav_world.h"

namespace mw {

MW_REGISTER_TYPE(NavMeshAgent);

NavMeshAgent::~NavMeshAgent() { Leave(); }

void NavMeshAgent::OnEnable() {
    // Looked up at each enabling, so the agent joins the world of the scene its object is in now.
    world_ = &gameObject()->scene()->GetWorld<NavWorld>();
    handle_ = world_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() { Leave(); }

void NavMeshAgent::Leave() {
    if (world_ && handle_ >= 0) world_->RemoveAgent(handle_);
    // Both OnDisable and the destructor come here; clearing the handle makes the second call do
    // nothing.
    handle_ = -1;
}

bool NavMeshAgent::SetDestination(Vector3 target) { return handle_ >= 0 && world_->SetDestination(handle_, target); }

Vector3 NavMeshAgent::destination() const {
    return handle_ >= 0 ? world_->Destination(handle_) : transform()->position();
}

bool NavMeshAgent::Warp(Vector3 position) { return handle_ >= 0 && world_->Warp(handle_, position); }

float NavMeshAgent::remainingDistance() const { return handle_ >= 0 ? world_->RemainingDistance(handle_) : 0.0f; }

bool NavMeshAgent::hasPath() const { return handle_ >= 0 && world_->HasPath(handle_); }

Vector3 NavMeshAgent::velocity() const { return handle_ >= 0 ? world_->Velocity(handle_) : Vector3(); }

bool NavMeshAgent::isOnNavMesh() const { return handle_ >= 0 && world_->IsOnNavMesh(handle_); }

void NavMeshAgent::ResetPath() {
    if (handle_ >= 0) world_->ResetPath(handle_);
}

}  // namespace mw
