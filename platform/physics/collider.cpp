/*
 * Ties a collider to its scene's physics world as it is enabled, disabled and destroyed, and
 * answers bounds and nearest-point queries. Transform change counts let it skip reading an
 * unchanged scale and recognise poses the physics wrote itself.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_internals.h"

namespace mw {

// Assumes equal sizes, which Matches checks first. The tolerance is 1e-5 up to a magnitude of 1
// and grows beyond it: 0.001 at 100.
bool ShapeKey::NearlyMatches(const ShapeKey& other) const {
    for (size_t i = 0; i < size; ++i) {
        float a = values[i], b = other.values[i];
        if (std::fabs(a - b) > 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)})) return false;
    }
    return true;
}

Collider::Collider() = default;

Vector3 Collider::WorldScale() {
    if (scaleSeenAt_ != transform()->changeCount()) {
        scale_ = transform()->lossyScale();
        scaleSeenAt_ = transform()->changeCount();
    }
    return scale_;
}

// Call after writing the body's pose to the transform, or that write would look like a move by
// hand.
void Collider::MarkPoseSeen() {
    poseSeenAt_ = transform()->changeCount();
    transform()->hasChanged = false;
}

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::Awake() { world_ = &gameObject()->scene()->GetWorld<PhysicsWorld>(); }
void Collider::OnEnable() { gameObject()->scene()->GetWorld<PhysicsWorld>().AddCollider(this); }
void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

// Works without a built shape too, by making a temporary one at the current scale.
Bounds Collider::bounds() const {
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = shape_.get();
    if (!shape) {
        temporary = CreateShape(transform()->lossyScale());
        shape = temporary.get();
    }
    btTransform pose = ObjectTransform(*transform());
    // The shape's offset is in the object's frame, so it is rotated before being added.
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(ShapeOrigin(transform()->lossyScale())));
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    Vector3 out;
    if (ClosestPointWorld(position, out)) return out;
    return bounds().ClosestPoint(position);
}

bool Collider::ClosestPointWorld(Vector3, Vector3&) const { return false; }

}  // namespace mw
