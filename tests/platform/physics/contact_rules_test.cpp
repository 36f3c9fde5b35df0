/*
 * Checks which components hear collision, trigger and joint callbacks when their owner changes
 * state or one side of a contact goes away. Listeners count into maps held by the test, so the
 * counts can still be read after the listener is destroyed. The two table-driven tests build a
 * fresh pair of objects for each case, let it settle for two steps, change one side, step on and
 * compare the counts, then clear the scene before the maps go out of scope.
 */
#include <functional>
#include <map>
#include <string>

#include "physics_fixture.h"
#include "platform/physics/hinge_joint.h"
#include "tests/support/owner_state.h"

namespace mw {
namespace {

// Counts what its object hears into a map that outlives it.
class Listener : public Component {
public:
    // Must be set before the first callback, as the callbacks write through it unchecked; Listen
    // does so right after adding the component. Enter and stay share a key, so a report in either
    // phase counts, and the keys equal the path names used for the lookup.
    std::map<std::string, int>* heard = nullptr;
    void OnCollisionEnter(const Collision&) override { ++(*heard)["collision"]; }
    void OnCollisionStay(const Collision&) override { ++(*heard)["collision"]; }
    void OnTriggerEnter(Collider&) override { ++(*heard)["trigger"]; }
    void OnTriggerStay(Collider&) override { ++(*heard)["trigger"]; }
    void OnTriggerExit(Collider&) override { ++(*heard)["exit"]; }
    void OnJointBreak(float) override { ++(*heard)["joint"]; }
};

// Destroys its target from its own OnDestroy.
class TakesAlong : public Component {
public:
    Ref<GameObject> target;
    void OnDestroy() override { Object::Destroy(target.get()); }
};

class ContactRulesTest : public PhysicsTest {
protected:
    Listener* Listen(GameObject* object, std::map<std::string, int>& heard) {
        auto* listener = object->AddComponent<Listener>();
        listener->heard = &heard;
        return listener;
    }
    GameObject* Trigger(Vector3 position) {
        GameObject* go = Box("Trigger", position, Vector3(3, 3, 3), false);
        go->GetComponent<BoxCollider>()->isTrigger = true;
        return go;
    }
    // The step lets the destruction take effect, so that no listener still points to a map of the
    // finished case and no object reaches into the next one.
    void ClearScene() {
        for (GameObject* root : scene.GetRootGameObjects()) Object::Destroy(root);
        Step();
    }
    // Being kinematic, the ball neither falls nor gets pushed, so its overlap with a trigger lasts
    // until the test ends it.
    GameObject* KinematicBall(Vector3 position) {
        GameObject* ball = Ball(position);
        ball->GetComponent<Rigidbody>()->isKinematic = true;
        return ball;
    }
};

// Hears only a trigger's enters and exits.
class EnterExitOnly : public Component {
public:
    // There is no stay counter because the class must not override the stay callback: the test
    // below depends on that.
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(ContactRulesTest, AComponentLeftWithoutItsOwnCallbackIsSkippedForItAndTheOthersStillHearIt) {
    KinematicBall(Vector3(0, 0, 0));
    GameObject* trigger = Trigger(Vector3(0, 0, 0));
    auto* edges = trigger->AddComponent<EnterExitOnly>();
    // One step for the enter and two for stays, which this component has no callback for.
    Step(3);
    EXPECT_EQ(edges->enters, 1);
    EXPECT_FALSE(edges->Handles(Callback::TriggerStay));

    std::map<std::string, int> heard;
    Listen(trigger, heard);
    Step(2);
    // The pair was already under way, so the late listener gets one report for each of the two
    // steps.
    EXPECT_EQ(heard["trigger"], 2) << "the stays of the listener added later";
    trigger->transform()->SetPosition(Vector3(20, 0, 0));
    Step(2);
    EXPECT_EQ(edges->exits, 1);
    EXPECT_EQ(heard["exit"], 1);
}

TEST_F(ContactRulesTest, ContactTriggerAndJointCallbacksSkipOwnersThatMayNotBeCalled) {
    struct Path {
        const char* name;
        // Builds the scene at x and returns the object whose listener should hear the callback.
        std::function<GameObject*(float x)> build;
        // Only the joint needs this: a collision or trigger pair goes on by itself, while the
        // hinge has to be torn off within the counted frame.
        std::function<void(GameObject*)> arm;  // just before the owner changes state
    };
    auto nothing = [](GameObject*) {};
    const Path paths[] = {
        {"collision",
         [this](float x) {
             Ground(Vector3(4, 1, 4), Vector3(x, -0.5f, 0));
             return Ball(Vector3(x, 0.5f, 0));
         },
         nothing},
        {"trigger",
         [this](float x) {
             KinematicBall(Vector3(x, 0, 0));
             return Trigger(Vector3(x, 0, 0));
         },
         nothing},
        {"joint",
         [this](float x) {
             GameObject* door = Box("Door", Vector3(x, 5, 0));
             auto* hinge = door->AddComponent<HingeJoint>();
             hinge->anchor = Vector3(0, 0.5f, 0);
             hinge->axis = Vector3::forward();
             // Far below what the impulse of 5000 puts on the hinge, so the joint gives way in the
             // steps after arming.
             hinge->breakForce = 20;
             return door;
         },
         [](GameObject* door) { door->GetComponent<Rigidbody>()->AddForce(Vector3(0, -5000, 0), ForceMode::Impulse); }},
    };
    float x = 0;
    for (const Path& path : paths) {
        for (OwnerState state : kOwnerStates) {
            SCOPED_TRACE(std::string(path.name) + " to a " + Name(state) + " listener");
            std::map<std::string, int> heard;
            // Each case is built 20 m further along x, out of reach of the places used before.
            GameObject* owner = path.build(x += 20);
            Listener* listener = Listen(owner, heard);
            Step(2);
            path.arm(owner);
            Put(*listener, state);
            // Drops what was heard while settling, so only callbacks after the state change count.
            heard.clear();
            engine.Frame(step * 3);  // three physics steps before the destroyed object goes
            // Tested both ways: a callable owner must hear something, and one in another state
            // must hear nothing.
            EXPECT_EQ(heard[path.name] > 0, state == OwnerState::Callable);
            ClearScene();
        }
    }
}

TEST_F(ContactRulesTest, EveryRemovalEndsATriggerPairOnceForTheSurvivor) {
    struct Removal {
        const char* name;
        std::function<void(GameObject*)> remove;
        // True for the last two rows, where only the collider goes: the object and its listener
        // stay and must hear the exit too.
        bool removedObjectHears;  // its object outlives the pair
    };
    const Removal removals[] = {
        {"Destroy", [](GameObject* o) { Object::Destroy(o); }, false},
        {"Destroy with a delay", [](GameObject* o) { Object::Destroy(o, 0.1f); }, false},
        {"Destroy from another OnDestroy",
         [this](GameObject* o) {
             GameObject* first = scene.CreateObject("First");
             first->AddComponent<TakesAlong>()->target = o;
             Object::Destroy(first);
         },
         false},
        {"Destroy from an OnDestroy of a delayed Destroy",
         [this](GameObject* o) {
             GameObject* first = scene.CreateObject("First");
             first->AddComponent<TakesAlong>()->target = o;
             Object::Destroy(first, 0.05f);
         },
         false},
        {"SetActive(false)", [](GameObject* o) { o->SetActive(false); }, false},
        {"Destroy of the collider", [](GameObject* o) { Object::Destroy(o->GetComponent<Collider>()); },
         true},
        {"collider disabled", [](GameObject* o) { o->GetComponent<Collider>()->SetEnabled(false); },
         true},
    };
    float x = 0;
    for (const Removal& removal : removals) {
        // Either side can be the one removed, so the seven ways make fourteen cases.
        for (bool removeTheTrigger : {true, false}) {
            SCOPED_TRACE(std::string(removal.name) + (removeTheTrigger ? " of the trigger" : " of the visitor"));
            std::map<std::string, int> triggerHeard, visitorHeard;
            GameObject* trigger = Trigger(Vector3(x += 20, 0, 0));  // the lower id of the pair
            GameObject* visitor = KinematicBall(Vector3(x, 0, 0));
            Listen(trigger, triggerHeard);
            Listen(visitor, visitorHeard);
            Step(2);
            // An exit before the removal would make the counts below meaningless.
            ASSERT_EQ(triggerHeard["exit"] + visitorHeard["exit"], 0);
            removal.remove(removeTheTrigger ? trigger : visitor);
            // Long enough for the longest delay in the table, 0.1 s, to run out and for a second,
            // unwanted exit to show.
            Step(15);
            auto& survivor = removeTheTrigger ? visitorHeard : triggerHeard;
            auto& removed = removeTheTrigger ? triggerHeard : visitorHeard;
            EXPECT_EQ(survivor["exit"], 1);
            EXPECT_EQ(removed["exit"], removal.removedObjectHears ? 1 : 0);
            ClearScene();
        }
    }
}

}  // namespace
}  // namespace mw
