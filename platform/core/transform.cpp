/*
 * Stores each transform's pose relative to its parent and derives the world pose from it on
 * demand. Setters given world values convert them to local ones; each change of pose goes through
 * LocalChanged, which marks the whole subtree stale, and UpdateCache later rebuilds the world
 * values from the parent's. Parent and child links are kept in step by SetParent, and the scene is
 * told of reparenting and reordering.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace mw {

// Does not stop at a child that is already dirty, because hasChanged and changeCount_ must record
// every change for each descendant. The cost therefore grows with the size of the subtree.
void Transform::MarkDirty() {
    hasChanged = true;
    ++changeCount_;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

// Must follow any write to localPosition_, localRotation_ or localScale_, or the cached matrices
// stay stale. Only this transform's local matrix is invalidated; descendants just lose their world
// values.
void Transform::LocalChanged() {
    localDirty_ = true;
    MarkDirty();
}

// A child's local pose rarely moves with its parent's: its matrix is kept until it does.
const Matrix4x4& Transform::LocalMatrix() const {
    if (localDirty_) {
        local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localDirty_ = false;
    }
    return local_;
}

// Although const, it writes the cached members, so simultaneous reads from several threads could
// race.
void Transform::UpdateCache() const {
    if (parent_) {
        // Rotations are combined as quaternions because the matrix also carries scale; normalizing
        // keeps rounding errors from growing down a deep hierarchy.
        worldRotation_ = (parent_->rotation() * localRotation_).normalized();
        // The parent's scale applies too: under an unrotated parent at (10, 0, 0) with scale 2,
        // local (1, 0, 0) lands at (12, 0, 0).
        worldPosition_ = parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_);
        world_ = parent_->localToWorldMatrix() * LocalMatrix();
    } else {
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
        world_ = LocalMatrix();
    }
    dirty_ = false;
}

// Measures the lengths of the matrix columns, which are never negative: a root scaled (-2, 1, 1)
// reports (2, 1, 1).
Vector3 Transform::lossyScale() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.GetColumn3(0).magnitude(), m.GetColumn3(1).magnitude(), m.GetColumn3(2).magnitude()};
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left to recover the
    // local one.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

// Both locals first, so the subtree is marked once.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    // Normalizes here because it bypasses SetLocalRotation, which otherwise does so.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation).normalized();
    LocalChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    LocalChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.normalized();
    LocalChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    LocalChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf also counts the transform itself, so making it its own parent is refused here too,
    // silently.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose and active state must be read before the links change; afterwards they would
    // come from the new parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Otherwise the local values stay as they are and the object moves with its new parent's
    // frame.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized() : worldRotation;
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // Divides per axis: world scale 6 under a parent scale of 3 gives 2. An axis the parent
        // flattens to 0 gets 0 instead of a division by zero.
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f};
    }
    LocalChanged();
    // Comes last, so the scene sees the finished links and pose.
    gameObject()->scene()->OnReparented(gameObject(), wasActive);
}

// Keeps the order of the remaining children. The child's own parent_ is left for the caller to
// change.
void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Matches one level per path part: "A/B" looks for a child "A", then searches it for "B". If
// several children are named "A", each is tried until one contains the rest. Objects being
// destroyed are skipped, inactive ones are not.
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name() != head || child->gameObject()->isDestroying()) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    // Roots have no parent list, so the scene supplies their index.
    if (!parent_) return gameObject()->scene()->RootIndexOf(gameObject());
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removing first makes index count among the other siblings. With A, B, C, moving A to 5
    // leaves B, C, clamps to 2 and gives B, C, A. The erase relies on this transform being in its
    // parent's list, which SetParent ensures.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    gameObject()->scene()->OnSiblingsReordered();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// True for the transform itself as well as for anything below the ancestor; false for a null
// ancestor.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Each SetParent call removes the child from children_, so the loop takes the last one until none
// is left instead of iterating over a changing list.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

Vector3 Transform::TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return localToWorldMatrix().InverseMultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return localToWorldMatrix().inverse().MultiplyVector(vector);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    // A turn about the object's own axes multiplies on the right of the local rotation and needs
    // no parent; one about world axes multiplies on the left of the world rotation.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point: at (1, 0, 0), 180 degrees about the y axis through the
    // origin leads to (-1, 0, 0). The object's own rotation then turns by the same amount.
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left
    // unchanged.
    if (direction.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace mw
