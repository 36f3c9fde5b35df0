/*
 * Changes one coordinate of a position while keeping the other two, by reading the whole vector,
 * replacing one component and writing it back; a separate query walks up the parent chain.
 */
#include "common/transform_extensions.h"

namespace mw {

namespace {
// The axis index is 0 for x, 1 for y and 2 for z.
void SetWorldAxis(Transform* t, int axis, float value) {
    Vector3 p = t->position();
    p[axis] = value;
    t->SetPosition(p);
}
void SetLocalAxis(Transform* t, int axis, float value) {
    Vector3 p = t->localPosition();
    p[axis] = value;
    t->SetLocalPosition(p);
}
}  // namespace

void TransformExtensions::SetGlobalX(Transform* t, float x) { SetWorldAxis(t, 0, x); }
void TransformExtensions::SetGlobalY(Transform* t, float y) { SetWorldAxis(t, 1, y); }
void TransformExtensions::SetGlobalZ(Transform* t, float z) { SetWorldAxis(t, 2, z); }
void TransformExtensions::SetLocalX(Transform* t, float x) { SetLocalAxis(t, 0, x); }
void TransformExtensions::SetLocalY(Transform* t, float y) { SetLocalAxis(t, 1, y); }
void TransformExtensions::SetLocalZ(Transform* t, float z) { SetLocalAxis(t, 2, z); }

bool TransformExtensions::CheckParent(const Transform* tr, const Transform* parent) {
    if (!tr || !parent) return false;
    // Starts at the parent, so a transform does not count as its own ancestor.
    for (const Transform* t = tr->parent(); t; t = t->parent())
        if (t == parent) return true;
    return false;
}

}  // namespace mw
