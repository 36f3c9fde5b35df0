/*
 * Provides the base fixture for the physics tests, with helpers that create ground, balls and
 * boxes, and a component that records contact callbacks. A test builds its objects in the
 * fixture's scene, calls Step to advance the simulation and then reads transforms, bodies or
 * recorder counts. The fixture's members depend on each other, so their order of declaration
 * matters.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace mw {

// An engine with an empty scene, stepped one physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the scene comes from the engine, and
    // the step length is read once the engine exists.
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Physics");
    float step = Time::fixedDeltaTime();

    // Each frame lasts exactly one fixed time step, so count is the number of physics steps.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(step);
    }
    PhysicsWorld& world() { return scene.GetWorld<PhysicsWorld>(); }

    // With the default size and position the top face lies at y = -0.5 + 0.5 = 0, so heights in
    // the tests are heights above the ground. Without a Rigidbody it stays put.
    GameObject* Ground(Vector3 size = Vector3(50, 1, 50), Vector3 position = Vector3(0, -0.5f, 0)) {
        GameObject* go = scene.CreateObject("Ground");
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    GameObject* Ball(Vector3 position, float mass = 1.0f, float radius = 0.5f) {
        GameObject* go = scene.CreateObject("Ball");
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->radius = radius;
        go->AddComponent<Rigidbody>()->mass = mass;
        return go;
    }
    // Pass false for body to get a static box that has a collider but no Rigidbody.
    GameObject* Box(const char* name, Vector3 position, Vector3 size = Vector3::one(), bool body = true) {
        GameObject* go = scene.CreateObject(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        if (body) go->AddComponent<Rigidbody>();
        return go;
    }
};

// Counts the contact callbacks its object receives.
class ContactRecorder : public Component {
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    // Keeps the step of the first collision only, whereas the two trigger steps below are
    // overwritten by each new event. -1 means that nothing has happened yet.
    int64_t firstEnterStep = -1;
    int64_t triggerEnterStep = -1, triggerExitStep = -1;
    // Holds pointers to the other object and its body, so read them only while those still exist.
    Collision lastEnter;
    void OnTriggerEnter(Collider&) override {
        ++triggerEnter;
        triggerEnterStep = Time::fixedStepCount();
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider&) override {
        ++triggerExit;
        triggerExitStep = Time::fixedStepCount();
    }
    void OnCollisionEnter(const Collision& c) override {
        if (collisionEnter++ == 0) firstEnterStep = Time::fixedStepCount();
        lastEnter = c;
    }
    void OnCollisionStay(const Collision&) override { ++collisionStay; }
    void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

}  // namespace mw
