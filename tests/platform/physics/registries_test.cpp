// The world's lists of colliders, bodies and pairs under many removals at once and under changes
// made by hand: every pair ends with its exits, every shape follows its fields and transform.
#include "platform/physics/capsule_collider.h"
#include "tests/platform/physics/physics_fixture.h"

namespace mw {
namespace {

// Counts OnDestroy calls into a shared counter.
class DestroyCounter : public Component {
public:
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
};

class RegistriesTest : public PhysicsTest {
protected:
    int destroyed = 0;

    // An enemy-like object: a kinematic body with a trigger capsule and a solid child sphere.
    GameObject* Enemy(int i) {
        GameObject* go = scene.CreateObject("Enemy");
        go->transform()->SetPosition(Vector3((i % 50) * 3.0f, 0, (i / 50) * 3.0f));
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<CapsuleCollider>()->isTrigger = true;
        GameObject* child = scene.CreateObject("Body", go->transform());
        child->AddComponent<SphereCollider>();
        child->AddComponent<DestroyCounter>()->destroyed = &destroyed;
        go->AddComponent<DestroyCounter>()->destroyed = &destroyed;
        return go;
    }
    bool HitsAt(Vector3 from, float distance = 10.0f) {
        return world().Raycast(Ray(from, Vector3::down()), distance, nullptr);
    }
};

TEST_F(RegistriesTest, DestroyingThousandsInOneFrameEndsEveryPairOnceAndCallsEveryOnDestroy) {
    constexpr int kEnemies = 3000;
    GameObject* zone = scene.CreateObject("Zone");
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->radius = 1000.0f;
    trigger->isTrigger = true;
    auto* heard = zone->AddComponent<ContactRecorder>();
    std::vector<GameObject*> enemies;
    for (int i = 0; i < kEnemies; ++i) enemies.push_back(Enemy(i));
    Step(2);
    ASSERT_EQ(heard->triggerEnter, 2 * kEnemies);  // the capsule and the sphere of each

    for (int i = 0; i < kEnemies; i += 2) Object::Destroy(enemies[i]);  // every other one: gaps all along the lists
    Step();
    EXPECT_EQ(heard->triggerExit, kEnemies);
    EXPECT_EQ(destroyed, kEnemies);
    int stays = heard->triggerStay;
    Step();
    EXPECT_EQ(heard->triggerStay - stays, kEnemies) << "the survivors' pairs go on";
    EXPECT_EQ(heard->triggerExit, kEnemies);

    for (int i = 1; i < kEnemies; i += 2) Object::Destroy(enemies[i]);
    Step();
    EXPECT_EQ(heard->triggerExit, 2 * kEnemies);
    EXPECT_EQ(destroyed, 2 * kEnemies);
    EXPECT_EQ(world().colliderCount(), 1);
    EXPECT_EQ(world().bodyCount(), 0);
    EXPECT_EQ(heard->triggerEnter, 2 * kEnemies);
}

// Disables a body's object from inside a contact callback and casts a ray at once.
class DisableAndCast : public Component {
public:
    GameObject* victim = nullptr;
    bool hit = true;
    void OnTriggerEnter(Collider&) override {
        if (!victim) return;
        victim->SetActive(false);
        hit = Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), 2.2f);
        victim = nullptr;
    }
};

TEST_F(RegistriesTest, ABodyDisabledDuringTheContactCallbacksLeavesTheWorldConsistent) {
    GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4), false);
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* callback = zone->AddComponent<DisableAndCast>();
    GameObject* visitor = Ball(Vector3(0, 0, 0));
    visitor->GetComponent<Rigidbody>()->useGravity = false;
    callback->victim = Ball(Vector3(0, 3, 0));
    callback->victim->GetComponent<Rigidbody>()->useGravity = false;
    Step(3);
    EXPECT_FALSE(callback->hit) << "the disabled ball is out of the queries at once";
    EXPECT_EQ(world().bodyCount(), 1);
    callback->victim = nullptr;
    Step(3);
    EXPECT_EQ(world().bodyCount(), 1);
}

TEST_F(RegistriesTest, HandMovesAndFieldChangesReachEveryStaticShape) {
    GameObject* wall = Box("Wall", Vector3(0, 0.5f, 0), Vector3::one(), false);
    auto* second = wall->AddComponent<BoxCollider>();  // two colliders on one object
    second->center = Vector3(0, 0, 4);
    Step();
    ASSERT_TRUE(HitsAt(Vector3(0, 5, 0)) && HitsAt(Vector3(0, 5, 4)));

    wall->transform()->SetPosition(Vector3(20, 0.5f, 0));
    Step();
    EXPECT_FALSE(HitsAt(Vector3(0, 5, 0)));
    EXPECT_FALSE(HitsAt(Vector3(0, 5, 4)));
    EXPECT_TRUE(HitsAt(Vector3(20, 5, 0)));
    EXPECT_TRUE(HitsAt(Vector3(20, 5, 4))) << "both colliders of the object follow it";

    second->size = Vector3(1, 1, 9);
    Step();
    EXPECT_TRUE(HitsAt(Vector3(20, 5, 8)));
    wall->transform()->SetLocalScale(Vector3(1, 1, 2));
    Step();
    EXPECT_TRUE(HitsAt(Vector3(20, 5, 16))) << "a new scale rebuilds the shape";
}

TEST_F(RegistriesTest, AScaleChangedRightBeforeATeleportStillRebuildsTheBody) {
    GameObject* box = Box("Box", Vector3(0, 3, 0));
    auto* body = box->GetComponent<Rigidbody>();
    body->useGravity = false;
    Step();
    box->transform()->SetLocalScale(Vector3(6, 1, 1));
    body->SetPosition(Vector3(0, 3, 0));  // a teleport clears the transform's changed flag
    Step();
    EXPECT_TRUE(HitsAt(Vector3(2.5f, 5, 0))) << "the body's shape is 6 m wide";
}

}  // namespace
}  // namespace mw
