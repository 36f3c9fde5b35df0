#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/physics/dynamics_world.h"

namespace mw {
namespace {

// Shows the world's list of moving bodies.
template <class Base>
struct Peeking : Base {
    using Base::Base;
    const btAlignedObjectArray<btRigidBody*>& movingBodies() const { return this->m_nonStaticRigidBodies; }
};

// A Bullet world of its own kind with boxes, dynamic and kinematic, in rows.
template <class World>
class BoxWorld {
public:
    explicit BoxWorld(int count) : world(&dispatcher, &broadphase, &solver, &configuration) {
        for (int i = 0; i < count; ++i) {
            auto body = std::make_unique<btRigidBody>(i % 3 ? 1.0f : 0.0f, nullptr, &box);
            if (i % 3 == 0) body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(i * 0.8f, 0, 0)));
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    ~BoxWorld() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
    // The bodies left, by their number, in the world's list of objects, then in its list of moving bodies.
    std::vector<int> Order() {
        std::vector<int> order;
        auto add = [&](const btCollisionObject* object) {
            for (size_t n = 0; n < bodies.size(); ++n)
                if (bodies[n].get() == object) order.push_back(static_cast<int>(n));
        };
        for (int i = 0; i < world.getNumCollisionObjects(); ++i) add(world.getCollisionObjectArray()[i]);
        for (int i = 0; i < world.movingBodies().size(); ++i) add(world.movingBodies()[i]);
        return order;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world;
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Every body after the first few, in an order of their own: each removal moves the last into the gap.
std::vector<int> Removed(int count) {
    std::vector<int> removed;
    for (int i = 3; i < count; i += 2) removed.push_back(i);
    for (int i = count - 2; i > 3; i -= 4) removed.push_back(i);
    return removed;
}

TEST(DynamicsWorldTest, ABatchOfRemovalsLeavesTheBodiesAsBulletsOwnRemovalsAndTheyStepAlike) {
    constexpr int kCount = 40;
    BoxWorld<Peeking<btDiscreteDynamicsWorld>> bullet(kCount);
    BoxWorld<Peeking<DynamicsWorld>> engine(kCount);
    engine.world.BeginRemovals();
    for (int n : Removed(kCount)) {
        bullet.world.removeRigidBody(bullet.bodies[n].get());
        engine.world.removeRigidBody(engine.bodies[n].get());
    }
    engine.world.EndRemovals();
    EXPECT_EQ(engine.Order(), bullet.Order());

    for (int step = 0; step < 30; ++step) {
        bullet.world.stepSimulation(0.02f, 0, 0.02f);
        engine.world.stepSimulation(0.02f, 0, 0.02f);
    }
    for (int n = 0; n < kCount; ++n)
        EXPECT_EQ(engine.bodies[n]->getWorldTransform().getOrigin(), bullet.bodies[n]->getWorldTransform().getOrigin()) << n;
}

}  // namespace
}  // namespace mw
