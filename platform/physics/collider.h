#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/math/bounds.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/physic_material.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace mw {

class PhysicsWorld;
class Rigidbody;

// Base of the colliders. A collider joins the nearest enabled Rigidbody on its object or above
// (compound body); without one it is static. Triggers report overlaps instead of colliding.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vector3 center;            // local offset of the shape
    bool isTrigger = false;
    PhysicMaterial* material = nullptr;  // null: the settings' default friction, no bounce, averaged

    Rigidbody* attachedRigidbody() const { return body_; }
    // World-space box around the shape.
    Bounds bounds() const;
    // The point of the collider nearest to position (position itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;

    // Shape as Bullet builds it, in world scale, about the collider's centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const = 0;
    // The values the shape is built from; a change rebuilds it.
    virtual std::vector<float> ShapeParameters() const = 0;
    // Where the shape's own origin sits in the collider's local frame, world-scaled.
    virtual Vector3 ShapeOrigin(Vector3 lossyScale) const { return Vector3::Scale(center, lossyScale); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // False where there is no exact answer: the bounds answer instead.
    virtual bool ClosestPointWorld(Vector3 position, Vector3& out) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct PhysicsWorldAccess;
    friend btTransform ShapeWorldTransform(const Collider& collider);
    std::vector<float> BuildKey() const;

    PhysicsWorld* world_ = nullptr;
    int id_ = 0;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // world object when standalone or a trigger; else for queries only
    std::vector<float> builtKey_;
    bool inWorldObject_ = false;
    bool registered_ = false;
    Transform* parentSeen_ = nullptr;
    Vector3 localInBodyPosition_;      // pose in the body's centre-of-mass frame
    Quaternion localInBodyRotation_;  // object_ is in the Bullet world
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

}  // namespace mw
