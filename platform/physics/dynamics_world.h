#pragma once
#include <btBulletDynamicsCommon.h>

namespace mw {

// Bullet's dynamics world, whose removeRigidBody can find the body without searching all of them:
// between BeginRemovals and EndRemovals each body keeps its place in the list of moving bodies, so
// a batch of removals costs what the batch holds. The bodies left are in the order Bullet's own
// removals give (each removed body swapped with the last).
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void BeginRemovals();
    void EndRemovals() { indexed_ = false; }
    void removeRigidBody(btRigidBody* body) override;

private:
    bool indexed_ = false;
};

}  // namespace mw
