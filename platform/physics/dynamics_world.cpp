#include "platform/physics/dynamics_world.h"

namespace mw {

// The place is kept in the body's second user index, which nothing else uses.
void DynamicsWorld::BeginRemovals() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setUserIndex2(i);
    indexed_ = true;
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    int index = indexed_ ? body->getUserIndex2() : -1;
    int last = m_nonStaticRigidBodies.size() - 1;
    if (index < 0 || index > last || m_nonStaticRigidBodies[index] != body) {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        return;
    }
    m_nonStaticRigidBodies[last]->setUserIndex2(index);
    m_nonStaticRigidBodies.swap(index, last);
    m_nonStaticRigidBodies.pop_back();
    body->setUserIndex2(-1);
    btCollisionWorld::removeCollisionObject(body);
}

}  // namespace mw
