#pragma once
#include <string>

#include "platform/math/quaternion.h"

namespace mw {

class GameObject;
class Transform;

// A template of an object tree, named by its asset; Instantiate builds a fresh copy.
struct Prefab {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Prefab&) const = default;
};

// Builds the template into the active scene; nullptr (with the error logged) if it cannot.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace mw
