#pragma once
#include "platform/core/game_object.h"

namespace mw {

// Setters of one coordinate, and hierarchy queries.
struct TransformExtensions {
    static void SetGlobalX(Transform* t, float x);
    static void SetGlobalY(Transform* t, float y);
    static void SetGlobalZ(Transform* t, float z);
    static void SetLocalX(Transform* t, float x);
    static void SetLocalY(Transform* t, float y);
    static void SetLocalZ(Transform* t, float z);
    // For any rectangle with anchoredPosition3D()/SetAnchoredPosition3D() (the UI's RectTransform).
    template <class Rect> static void SetAnchoredX(Rect* r, float x) { SetAxis(r, 0, x); }
    template <class Rect> static void SetAnchoredY(Rect* r, float y) { SetAxis(r, 1, y); }
    template <class Rect> static void SetAnchoredZ(Rect* r, float z) { SetAxis(r, 2, z); }

    // True when parent is a strict ancestor of tr.
    static bool CheckParent(const Transform* tr, const Transform* parent);
    // The T of the outermost ancestor (or tr itself) that has one.
    template <class T>
    static T* GetTopmostParentComponent(const Transform* tr) {
        T* found = nullptr;
        for (const Transform* t = tr; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) found = c;
        return found;
    }

private:
    template <class Rect>
    static void SetAxis(Rect* r, int axis, float value) {
        Vector3 p = r->anchoredPosition3D();
        p[axis] = value;
        r->SetAnchoredPosition3D(p);
    }
};

}  // namespace mw
