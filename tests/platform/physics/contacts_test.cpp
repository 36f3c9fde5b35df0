/*
 * Checks when trigger and collision callbacks arrive, how often, and what they carry, by placing
 * simple bodies, stepping the world and reading the recorders attached to both sides. The first
 * step in which a pair overlaps reports an enter, each later one a stay, and the step that finds
 * it apart an exit, so expected counts follow from the number of steps. The last tests cover
 * ignored layers and callbacks that destroy, disable and create objects while the contacts are
 * being reported.
 */
#include "physics_fixture.h"

namespace mw {

class TriggerTest : public PhysicsTest {
protected:
    GameObject* Trigger(Vector3 position, Vector3 size) {
        GameObject* go = Box("Trigger", position, size, false);
        go->GetComponent<BoxCollider>()->isTrigger = true;
        return go;
    }
};

// The ball's centre is in contact from x = -1.5 to 1.5, the box's half size plus the ball's
// radius. That makes 3 m at 5 m/s, or 0.6 s, and the stay count is this time divided by the step,
// give or take two.
TEST_F(TriggerTest, ReportsEnterOnceStayEveryStepExitOnce) {
    GameObject* trigger = Trigger(Vector3(0, 0, 0), Vector3(2, 2, 2));
    auto* inside = trigger->AddComponent<ContactRecorder>();
    GameObject* ball = Ball(Vector3(-5, 0, 0));
    auto* visitor = ball->AddComponent<ContactRecorder>();
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    Step();
    body->SetVelocity(Vector3(5, 0, 0));  // through the 2 m box (plus the ball's 1 m) and out
    Step(150);
    EXPECT_EQ(inside->triggerEnter, 1);
    EXPECT_EQ(visitor->triggerEnter, 1);
    EXPECT_EQ(inside->triggerExit, 1);
    EXPECT_EQ(visitor->triggerExit, 1);
    EXPECT_NEAR(inside->triggerStay, 3.0f / 5.0f / step, 2);  // 3 m of overlap at 5 m/s
    // Enter and exit each take a step of their own, so stays fill only the steps strictly between:
    // an enter in step 10 and an exit in step 41 leave 30.
    EXPECT_EQ(inside->triggerStay, inside->triggerExitStep - inside->triggerEnterStep - 1);
    EXPECT_EQ(visitor->collisionEnter, 0);
}

TEST_F(TriggerTest, StaticTriggerIgnoresStaticColliders) {
    auto* recorder = Trigger(Vector3(0, 0, 0), Vector3(2, 2, 2))->AddComponent<ContactRecorder>();
    Box("Static", Vector3(0, 0, 0), Vector3::one(), false);
    Step(3);
    EXPECT_EQ(recorder->triggerEnter, 0);
}

TEST_F(TriggerTest, TriggerCreatedOverABodyReportsEnterNextStep) {
    GameObject* ball = Ball(Vector3(0, 0, 0));
    ball->GetComponent<Rigidbody>()->isKinematic = true;
    // The ball is already known to the world before the trigger appears, so the pair starts from
    // the trigger's side.
    Step();
    auto* recorder = Trigger(Vector3(0, 0, 0), Vector3(3, 3, 3))->AddComponent<ContactRecorder>();
    Step();
    EXPECT_EQ(recorder->triggerEnter, 1);
}

// A shot: a body whose only collider is a trigger, made in flight far above the ground.
TEST_F(TriggerTest, ANewTriggerOnABodyStartsWhereItIsPlaced) {
    Ground();
    GameObject* shot = scene.CreateObject("Shot");
    shot->AddComponent<Rigidbody>()->useGravity = false;
    shot->AddComponent<SphereCollider>()->isTrigger = true;
    auto* recorder = shot->AddComponent<ContactRecorder>();
    // Set only after the components are added, so the collider is first made at the origin, on the
    // ground. The first step has to use the new place, or it would report an enter.
    shot->transform()->SetPosition(Vector3(0, 3, 0));
    Step(3);
    EXPECT_EQ(recorder->triggerEnter, 0) << "not on the ground at the origin for its first step";
}

TEST_F(TriggerTest, OnePairReportsOncePerStepForACompoundBody) {
    GameObject* root = Box("Root", Vector3(0, 0, 0));
    root->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* child = scene.CreateObject("Child", root->transform());
    // The child has no body of its own, so its collider belongs to the root's body but still forms
    // a separate pair with the trigger.
    child->AddComponent<BoxCollider>()->center = Vector3(0.2f, 0, 0);
    auto* recorder = Trigger(Vector3(0, 0, 0), Vector3(3, 3, 3))->AddComponent<ContactRecorder>();
    Step(2);
    EXPECT_EQ(recorder->triggerEnter, 2);  // two colliders, one report each
    // The first of the two steps brings the enters, the second one stay for each collider.
    EXPECT_EQ(recorder->triggerStay, 2);
}

TEST_F(TriggerTest, DisablingAColliderReportsItsExitToBothSides) {
    auto* recorder = Trigger(Vector3(0, 0, 0), Vector3(3, 3, 3))->AddComponent<ContactRecorder>();
    GameObject* ball = Ball(Vector3(0, 0, 0));
    ball->GetComponent<Rigidbody>()->isKinematic = true;
    auto* ballRecorder = ball->AddComponent<ContactRecorder>();
    Step(2);
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    Step();
    for (ContactRecorder* side : {recorder, ballRecorder}) {
        EXPECT_EQ(side->triggerEnter, 1);
        EXPECT_EQ(side->triggerExit, 1);
    }
}

TEST_F(PhysicsTest, CollisionReportsRelativeVelocityAndContacts) {
    GameObject* a = Ball(Vector3(-2, 0, 0));
    GameObject* b = Ball(Vector3(2, 0, 0));
    auto* ra = a->AddComponent<ContactRecorder>();
    auto* rb = b->AddComponent<ContactRecorder>();
    for (GameObject* go : {a, b}) go->GetComponent<Rigidbody>()->useGravity = false;
    Step();
    a->GetComponent<Rigidbody>()->SetVelocity(Vector3(3, 0, 0));
    b->GetComponent<Rigidbody>()->SetVelocity(Vector3(-1, 0, 0));
    // Stops at the step of the first contact. The balls start 3 m apart, surface to surface, and
    // close at 4 m/s, so this takes about 0.75 s.
    for (int i = 0; i < 100 && ra->collisionEnter == 0; ++i) Step();
    ASSERT_EQ(ra->collisionEnter, 1);
    ASSERT_EQ(rb->collisionEnter, 1);
    // The relative velocity is the other body's minus one's own: -1 - 3 = -4 for a, and 3 - (-1) =
    // 4 for b.
    EXPECT_NEAR(ra->lastEnter.relativeVelocity.x, -4.0f, 1e-3f);
    EXPECT_NEAR(rb->lastEnter.relativeVelocity.x, 4.0f, 1e-3f);
    EXPECT_EQ(ra->lastEnter.gameObject, b);
    EXPECT_EQ(ra->lastEnter.rigidbody, b->GetComponent<Rigidbody>());
    ASSERT_GT(ra->lastEnter.contactCount(), 0);
    EXPECT_LT(ra->lastEnter.GetContact(0).normal.x, -0.9f);  // pointing away from b, towards a
    EXPECT_LT(ra->lastEnter.impulse.x, 0.0f);
    // b sees the same points the other way round.
    ASSERT_EQ(rb->lastEnter.contactCount(), ra->lastEnter.contactCount());
    const ContactPoint& seenByA = ra->lastEnter.GetContact(0);
    const ContactPoint& seenByB = rb->lastEnter.GetContact(0);
    // Compared exactly, not within a tolerance: b's view is a's with the signs turned, not a
    // second calculation.
    EXPECT_EQ(seenByB.normal, -seenByA.normal);
    EXPECT_EQ(seenByB.point, seenByA.point);
    EXPECT_EQ(seenByB.thisCollider, b->GetComponent<Collider>());
    EXPECT_EQ(seenByB.otherCollider, a->GetComponent<Collider>());
    EXPECT_EQ(rb->lastEnter.impulse, -ra->lastEnter.impulse);
}

TEST_F(PhysicsTest, IgnoredLayersDoNotCollide) {
    Ground();
    GameObject* ball = Ball(Vector3(0, 2, 0));
    ball->SetLayer(8);
    world().settings().IgnoreLayerCollision(0, 8, true);
    Step(100);
    // The ball starts at a height of 2 and can only get below the ground by falling through it.
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    // Takes the rule back so that it does not stay in the settings.
    world().settings().IgnoreLayerCollision(0, 8, false);
}

// Destroys its own object, or disables itself, from inside contact callbacks.
class SelfDestroyer : public Component {
public:
    // Points to a counter in the test, which can be read after this component is gone.
    int* calls = nullptr;
    // Destroys both sides of the contact and adds a new body while the world is still handing out
    // callbacks, so the loop that calls this must cope with its objects and bodies changing.
    void OnCollisionEnter(const Collision& c) override {
        ++*calls;
        Object::Destroy(gameObject());
        Object::Destroy(c.gameObject);
        GameObject* spawned = GameObject::Create("Spawned");
        spawned->AddComponent<SphereCollider>();
        spawned->AddComponent<Rigidbody>();
    }
    void OnCollisionStay(const Collision&) override { ++*calls; }
    void OnTriggerEnter(Collider& other) override {
        ++*calls;
        // The other collider is switched off as well, so both sides of the pair end within one
        // callback.
        other.SetEnabled(false);
        Object::Destroy(gameObject());
    }
};

TEST_F(PhysicsTest, DestroyingObjectsInsideContactCallbacksIsSafe) {
    Ground();
    GameObject* ball = Ball(Vector3(0, 1, 0));
    int calls = 0, triggerCalls = 0;
    ball->AddComponent<SelfDestroyer>()->calls = &calls;
    Ref<GameObject> handle(ball);
    GameObject* trigger = Box("Trigger", Vector3(3, 0.5f, 0), Vector3(2, 2, 2), false);
    trigger->GetComponent<BoxCollider>()->isTrigger = true;
    trigger->AddComponent<SelfDestroyer>()->calls = &triggerCalls;
    GameObject* visitor = Ball(Vector3(3, 0.5f, 0));
    visitor->GetComponent<Rigidbody>()->isKinematic = true;
    // Runs until the ball is gone, at most 60 frames. With several steps in a frame, the world
    // steps on between the Destroy call and the actual removal.
    for (int i = 0; i < 60 && handle; ++i) engine.Frame(step * 3);  // several steps per frame
    EXPECT_FALSE(handle);
    EXPECT_GE(calls, 1);
    // Exactly one: neither the disabled visitor nor the destroyed trigger may bring a second
    // enter.
    EXPECT_EQ(triggerCalls, 1);
    // Steps on with the objects gone, which would bring out anything the world still held of them.
    Step(20);
}

}  // namespace mw
