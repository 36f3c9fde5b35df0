#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"

namespace mw {

// Chooses whether an offset or turn is meant along the world's axes or the object's own.
enum class Space { World, Self };

// Position, rotation and scale of an object in the hierarchy. World values are
// derived from the local ones and cached.
class Transform final : public Component {
public:
    Vector3 position() const {
        if (dirty_) UpdateCache();
        return worldPosition_;
    }
    void SetPosition(Vector3 position);
    Quaternion rotation() const {
        if (dirty_) UpdateCache();
        return worldRotation_;
    }
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }
    // Builds the rotation from the world's up alone, so the previous heading is lost rather than
    // tilted.
    void SetUp(Vector3 up) { SetRotation(Quaternion::FromToRotation(Vector3::up(), up) ); }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for a bad index, including a negative one, which turns into a huge
    // unsigned value.
    Transform* GetChild(int index) const { return children_.at(index); }
    // A direct child by name, or a path "Child/Grandchild"; nullptr if absent.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // also true for itself
    void DetachChildren();

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Applies rotation only, so the length is kept whatever the scale; TransformVector goes
    // through the full matrix instead.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    const Matrix4x4& localToWorldMatrix() const {
        if (dirty_) UpdateCache();
        return world_;
    }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Set whenever this transform or an ancestor changes; readers clear it.
    bool hasChanged = false;
    // Counts those changes; unlike hasChanged nobody clears it, so a cache of world values can compare it.
    uint64_t changeCount() const { return changeCount_; }

private:
    friend class GameObject;
    friend class Scene;
    void RemoveChild(Transform* child);
    void MarkDirty();
    void LocalChanged();  // a local value was set: MarkDirty and the local matrix made again
    const Matrix4x4& LocalMatrix() const;
    void UpdateCache() const;  // while dirty

    // The local pose is the source of truth, and a direct write to it must be followed by
    // MarkDirty.
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // Links in both directions are plain pointers that own nothing, and SetParent keeps the two
    // sides in step.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    uint64_t changeCount_ = 0;
    mutable bool dirty_ = true;
    mutable bool localDirty_ = true;
    mutable Matrix4x4 local_;
    mutable Matrix4x4 world_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
};

}  // namespace mw
