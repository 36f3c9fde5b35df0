/*
 * Runs a pair's contact algorithm only while one side can hear trigger calls, and otherwise keeps
 * the pair's manifolds empty. Wraps picks the pairs when their algorithm is made, whereas Heard is
 * asked again on each processCollision. A listener added or removed later therefore takes effect
 * at the next collision pass, without the pair being rebuilt.
 */
#include "platform/physics/listened_pair_algorithm.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_internals.h"
#include "platform/physics/rigidbody.h"

namespace mw {

namespace {

bool ObjectHasTriggerListener(const GameObject& object) {
    for (const auto& component : object.components())
        if (component->HandlesTriggers()) return true;
    return false;
}

// The collider's own object and, if another, its body's object hear its trigger calls.
bool HasTriggerListener(const Collider& collider) {
    const GameObject* owner = collider.gameObject();
    if (ObjectHasTriggerListener(*owner)) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && body->gameObject() != owner && ObjectHasTriggerListener(*body->gameObject());
}

}  // namespace

ListenedPairAlgorithm::ListenedPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* inner)
    : btCollisionAlgorithm(info), inner_(inner) {}

ListenedPairAlgorithm::~ListenedPairAlgorithm() {
    // The inner algorithm lies in memory of the dispatcher, so it is destroyed in place and its
    // block handed back instead of being deleted. The dispatcher has to outlive this object.
    inner_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(inner_);
}

bool ListenedPairAlgorithm::Wraps(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                  const btPersistentManifold* shared) {
    bool convex = btBroadphaseProxy::isConvex(a->getCollisionShape()->getShapeType()) &&
                  btBroadphaseProxy::isConvex(b->getCollisionShape()->getShapeType());
    bool response = a->getCollisionObject()->hasContactResponse() && b->getCollisionObject()->hasContactResponse();
    return convex && !response && !shared;
}

bool ListenedPairAlgorithm::Heard(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    const Collider* x = ColliderOfWrapper(a);
    const Collider* y = ColliderOfWrapper(b);
    // A side without a known collider counts as heard, so its contacts are worked out and not
    // dropped.
    return !x || !y || HasTriggerListener(*x) || HasTriggerListener(*y);
}

void ListenedPairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                             const btDispatcherInfo& info, btManifoldResult* result) {
    bool heard = Heard(a, b);
    if (heard || !processed_) inner_->processCollision(a, b, info, result);
    processed_ = true;
    if (!heard) ClearManifolds();
}

void ListenedPairAlgorithm::ClearManifolds() {
    // The inner algorithm appends to the array, so the last call's entries go first; resizing to
    // zero keeps the memory for reuse.
    manifolds_.resize(0);
    inner_->getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i)
        if (manifolds_[i]->getNumContacts() > 0) manifolds_[i]->clearManifold();
}

}  // namespace mw
