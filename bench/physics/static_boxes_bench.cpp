/*
 * Times one physics step, and a handful of ray casts after a step, over a field of 10,000 static
 * boxes with one moving body, in two builds of the same scene. EngineWorld goes through the
 * engine's scene and components, BareBullet calls Bullet directly, and the gap between their
 * results is what the engine adds. Both offer Step() and CastRays() with the same meaning, so the
 * two benchmark templates take either as a parameter. Positions, step length and rays come from
 * shared helpers, and a change to box or body dimensions has to be made in both structs to keep
 * them comparable.
 */
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace mw {
namespace {

constexpr int kBoxes = 10000;
constexpr float kStep = 0.02f;      // s
constexpr float kSpacing = 2.0f;    // m between box centres
constexpr float kRayLength = 5.0f;  // m, downwards from above the body
// kSide squared has to equal kBoxes for a full square: 100 rows of 100.
constexpr int kSide = 100;          // boxes per row

// Centres the grid near the origin: box 0 lies at x = z = -100, box 5050 at x = z = 0, box 9999 at
// x = z = 98. With 1 m boxes at height 0.5 the tops are at y = 1, and 1 m gaps remain between
// neighbours.
Vector3 BoxPosition(int i) { return Vector3((i % kSide - kSide / 2) * kSpacing, 0.5f, (i / kSide - kSide / 2) * kSpacing); }
// Over the gap between four boxes, so the 1.8 m by 4 m body reaches x = 0.1 to 1.9 and z = -1 to 3
// and lands on the boxes at x and z of 0 and 2.
Vector3 BodyStart() { return Vector3(1.0f, 3.0f, 1.0f); }

// Four suspension-like rays down from where the body was dropped, as a car casts its wheels; each
// ends on a box.
std::vector<Ray> WheelRays() {
    std::vector<Ray> rays;
    // The offsets are picked to miss the gaps: the start x = 1 gives rays at x = 0.2 and 1.8,
    // inside the boxes spanning -0.5 to 0.5 and 1.5 to 2.5, and z = -0.3 and 2.3 fall in boxes the
    // same way. Changing kSpacing or BodyStart() can send rays between boxes.
    for (Vector3 offset : {Vector3(-0.8f, 0, 1.3f), Vector3(0.8f, 0, 1.3f), Vector3(-0.8f, 0, -1.3f), Vector3(0.8f, 0, -1.3f)})
        rays.emplace_back(BodyStart() + offset, Vector3::down());
    return rays;
}

// 10,000 static 1 m boxes and one dynamic box bouncing on them, through the engine's components.
struct EngineWorld {
    ::mw::Engine engine{EngineConfig{kStep, false, 0, MW_BENCH_ASSET_DIR}};
    // The references below are bound from engine, so the declaration order matters: engine first,
    // then scene, then world.
    Scene& scene = engine.ResetScene("Bench");
    PhysicsWorld& world = scene.GetWorld<PhysicsWorld>();
    Rigidbody* body = nullptr;

    EngineWorld() {
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* box = scene.CreateObject("Box");
            box->transform()->SetPosition(BoxPosition(i));
            box->AddComponent<BoxCollider>();
        }
        GameObject* go = scene.CreateObject("Body");
        go->transform()->SetPosition(BodyStart());
        go->AddComponent<BoxCollider>()->size = Vector3(1.8f, 0.6f, 4.0f);
        body = go->AddComponent<Rigidbody>();
        body->mass = 1000.0f;
        // One step before the timed loop, so work that just the first step has to do isn't
        // measured.
        world.Step(kStep);
    }
    void Step() {
        // A body at rest would fall asleep and the step would have next to nothing to solve, so it
        // is woken before each one.
        body->WakeUp();
        world.Step(kStep);
    }
    int CastRays() {
        int hits = 0;
        for (const Ray& ray : WheelRays())
            hits += world.Raycast(ray, kRayLength, nullptr, QueryFilter{LayerMask::Everything(), {}, body}) ? 1 : 0;
        return hits;
    }
};

// The same world made directly in Bullet: one shape per box, as the engine builds them.
struct BareBullet {
    // Bullet keeps raw pointers to all of these. The parts the world uses are declared before it,
    // and the shapes before the objects that use them, so that they are destroyed later.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btBoxShape bodyShape{btVector3(0.9f, 0.3f, 2.0f)};
    btDefaultMotionState motion;
    std::unique_ptr<btRigidBody> body;

    BareBullet() {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (int i = 0; i < kBoxes; ++i) {
            // Half extents, so 0.5 makes a 1 m box. The unique_ptr keeps the shape's address
            // stable while the vector grows, which the object relies on.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            Vector3 p = BoxPosition(i);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // Masking out the static group keeps the broadphase from pairing boxes with each
            // other; the moving body and the rays, both in the default group, still find them.
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(object));
        }
        btVector3 inertia;
        // Without this the inertia would be unset. For 1,000 kg and a 1.8 by 0.6 by 4 m box, the x
        // axis gets 1000 / 12 * (0.36 + 16), about 1363 kg m2.
        bodyShape.calculateLocalInertia(1000.0f, inertia);
        Vector3 start = BodyStart();
        motion.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
        body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1000.0f, &motion, &bodyShape, inertia));
        world.addRigidBody(body.get());
        // Zero sub-steps makes Bullet advance once by exactly the given time, with no
        // interpolation or leftover time carried over.
        world.stepSimulation(kStep, 0, kStep);
    }
    ~BareBullet() {
        // Members are destroyed in reverse order, so the body and boxes go before the world, whose
        // destructor still walks the objects registered with it. They must be taken out first.
        world.removeRigidBody(body.get());
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    void Step() {
        body->activate(true);
        world.stepSimulation(kStep, 0, kStep);
    }
    int CastRays() {
        int hits = 0;
        for (const Ray& ray : WheelRays()) {
            btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
            btVector3 to = from - btVector3(0, kRayLength, 0);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            world.rayTest(from, to, result);
            hits += result.hasHit() ? 1 : 0;
        }
        return hits;
    }
};

// One physics step of the world.
template <class World>
void StaticBoxesStep(benchmark::State& state) {
    // Built anew for each call and outside the timing. The body first falls 1.7 m, about 0.6 s or
    // 30 steps under Bullet's 9.81, so the early iterations time free fall and the later ones
    // contact.
    World world;
    for (auto _ : state) world.Step();
}
BENCHMARK(StaticBoxesStep<EngineWorld>)->Unit(benchmark::kMicrosecond);
BENCHMARK(StaticBoxesStep<BareBullet>)->Unit(benchmark::kMicrosecond);

// Four rays cast right after each step (the step itself is not timed).
template <class World>
void StaticBoxesRaysAfterStep(benchmark::State& state) {
    World world;
    int hits = 0;
    for (auto _ : state) {
        world.Step();
        auto start = std::chrono::steady_clock::now();
        hits = world.CastRays();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The count from the last iteration, four if all the rays hit; unequal counts between the two
    // worlds would mean the times don't compare the same work.
    state.counters["hits"] = hits;
}
BENCHMARK(StaticBoxesRaysAfterStep<EngineWorld>)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StaticBoxesRaysAfterStep<BareBullet>)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
