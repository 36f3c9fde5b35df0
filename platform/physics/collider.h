#pragma once
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <stdexcept>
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

// The values a collider's shape is built from, kept inline so that comparing them every step
// allocates nothing.
struct ShapeKey {
    static constexpr size_t kCapacity = 16;
    std::array<float, kCapacity> values{};
    size_t size = 0;

    void Add(std::initializer_list<float> more) {
        if (size + more.size() > kCapacity) throw std::logic_error("ShapeKey: more than 16 shape values");
        for (float value : more) values[size++] = value;
    }
    // Equal within float noise: the scale read from a turning body's matrix wobbles in the last bits,
    // and a rebuild would put the body back on its (possibly interpolated) transform.
    bool Matches(const ShapeKey& other) const {
        return size == other.size && (std::equal(values.begin(), values.begin() + size, other.values.begin()) ||
                                      NearlyMatches(other));
    }

private:
    bool NearlyMatches(const ShapeKey& other) const;
};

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
    // Adds the values the shape is built from to the key; a change rebuilds it.
    virtual void AddShapeParameters(ShapeKey& key) const = 0;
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
    ShapeKey BuildKey();
    // The transform's world scale, read again only when the transform changed.
    Vector3 WorldScale();
    // The transform's pose so far is the physics' own (written back from the body), not a hand move.
    void MarkPoseSeen();

    PhysicsWorld* world_ = nullptr;
    int id_ = 0;
    size_t registryIndex_ = 0;  // in the world's list of colliders
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // world object when standalone or a trigger; else for queries only
    ShapeKey builtKey_;
    Vector3 scale_ = Vector3::one();
    uint64_t scaleSeenAt_ = ~uint64_t{0};  // the transform's changeCount when scale_ was read
    uint64_t poseSeenAt_ = ~uint64_t{0};   // and when the physics last took its pose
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
