/*
 * Looks into Bullet's manifolds to check that contact points for a trigger pair are worked out
 * only when some component could hear about them. The fixture starts with an overlapping pair and
 * no listener; the tests then add recorders in different places and follow both the contact points
 * and the callbacks.
 */
#include "physics_fixture.h"
#include "platform/physics/physics_world_internals.h"

namespace mw {
namespace {

// A trigger box and a kinematic ball inside it; neither object has a component with trigger callbacks.
class ListenedPairTest : public PhysicsTest {
protected:
    // Members are initialised in the order of declaration, so the ball exists before the trigger.
    GameObject* ball = KinematicBall();
    GameObject* trigger = TriggerBox();

    GameObject* KinematicBall() {
        GameObject* go = Ball(Vector3::zero());
        go->GetComponent<Rigidbody>()->isKinematic = true;
        return go;
    }
    GameObject* TriggerBox() {
        GameObject* go = Box("Trigger", Vector3::zero(), Vector3(3, 3, 3), false);
        go->GetComponent<BoxCollider>()->isTrigger = true;
        return go;
    }
    btDispatcher& dispatcher() { return *world().internals().world.getDispatcher(); }
    // Summed over the whole dispatcher, which works because the fixture's pair is the only one in
    // the world.
    int ContactPoints() {
        int points = 0;
        for (int i = 0; i < dispatcher().getNumManifolds(); ++i) points += dispatcher().getManifoldByIndexInternal(i)->getNumContacts();
        return points;
    }
};

TEST_F(ListenedPairTest, AnUnheardPairKeepsItsManifoldEmptyAndAListenerAddedLaterHearsItEnterStayAndExit) {
    Step(3);
    EXPECT_EQ(dispatcher().getNumManifolds(), 1) << "made as for a heard pair";
    EXPECT_EQ(ContactPoints(), 0);

    auto* recorder = trigger->AddComponent<ContactRecorder>();
    Step();
    // The overlap is three steps old, yet it counts as new for the first listener.
    EXPECT_EQ(recorder->triggerEnter, 1) << "the ball it already held";
    EXPECT_GT(ContactPoints(), 0);
    Step(2);
    EXPECT_EQ(recorder->triggerStay, 2);
    trigger->transform()->SetPosition(Vector3(20, 0, 0));
    Step(2);
    EXPECT_EQ(recorder->triggerExit, 1);
    EXPECT_EQ(recorder->triggerEnter, 1);
}

TEST_F(ListenedPairTest, AListenerAnywhereItWouldBeCalledKeepsThePairWorkedOutEvenWhileDisabled) {
    // The ball's collider on a child of its body: the body's object hears it too.
    GameObject* shell = scene.CreateObject("Shell", ball->transform());
    shell->AddComponent<SphereCollider>()->radius = 0.25f;
    struct Case {
        const char* where;
        GameObject* object;
    };
    for (const Case& c : {Case{"on the trigger", trigger}, Case{"on the ball's body", ball}, Case{"on the ball's shell", shell}}) {
        auto* recorder = c.object->AddComponent<ContactRecorder>();
        // The pair begins for this recorder while it is disabled, so once enabled it must get
        // stays and no late enter.
        recorder->SetEnabled(false);
        Step(3);
        recorder->SetEnabled(true);
        Step();
        EXPECT_EQ(recorder->triggerEnter, 0) << c.where << ": the pair went on while it was disabled";
        EXPECT_GE(recorder->triggerStay, 1) << c.where;
        Object::Destroy(recorder);
        // Lets the removal take effect, so the next case starts without a listener.
        Step();
    }
}

}  // namespace
}  // namespace mw
