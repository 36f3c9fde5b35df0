#pragma once
#include <vector>

#include "platform/math/vector3.h"

namespace mw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the receiving collider: the normal points away from the other collider.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;  // negative when penetrating, metres
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives about the other side of a contact.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;  // the other body's transform, else its collider's
    std::vector<ContactPoint> contacts;
    Vector3 impulse;           // total impulse of this step on the receiver, N·s
    Vector3 relativeVelocity;  // other minus receiver, before the step, m/s

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace mw
