/*
 * Pins down when the engine may call into a component: frame callbacks, delayed calls, coroutines
 * and event listeners, while the owner is disabled, inactive or being destroyed. CallProbe adds to
 * the shared map heard whenever it is called, and the fixture empties that map before each test. A
 * test arms a call, changes the owner's state, runs whole frames and then reads the counts. The
 * later tests take single cases further: stopping coroutines from inside one another, and changing
 * an event's listeners while it fires.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "tests/support/owner_state.h"

namespace mw {
namespace {

std::map<std::string, int> heard;  // by callback path; outlives the probes

// The keys written to heard are the path names of the first test's table, so that test can look up
// a count by the name of its path.
class CallProbe : public Component {
    MW_TYPE(CallProbe)
public:
    void FixedUpdate() override { ++heard["FixedUpdate"]; }
    void Update() override { ++heard["Update"]; }
    void LateUpdate() override { ++heard["LateUpdate"]; }
    void OnApplicationFocus(bool) override { ++heard["OnApplicationFocus"]; }
    void Hit() { ++heard["Invoke"]; }
    void Tick() { ++heard["InvokeRepeating"]; }
    Coroutine Loop() {
        for (;;) {
            // A coroutine's first step runs as soon as it is started. Waiting before counting
            // means that a count appears only when the engine resumes it.
            co_await NextFrame();
            ++heard["coroutine"];
        }
    }
    template <class R>
    static void Reflect(R& r) {
        // Invoke and InvokeRepeating take a method by its name, so the names given here must match
        // the strings in the tests.
        r.Method("Hit", &CallProbe::Hit).Method("Tick", &CallProbe::Tick);
    }
};
MW_REGISTER_TYPE(CallProbe);

class CallRuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        engine.clock().fixedDeltaTime = 1.0f / 60.0f;  // one physics step a frame
    }
    CallProbe* MakeProbe(const std::string& name = "Probe") {
        return engine.activeScene().CreateObject(name)->AddComponent<CallProbe>();
    }
    void ClearScene() {
        for (GameObject* root : engine.activeScene().GetRootGameObjects()) Object::Destroy(root);
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    Event<> event;
};

TEST_F(CallRuleTest, EveryPathSkipsOwnersThatMayNotBeCalled) {
    struct Path {
        const char* name;
        std::function<void(CallProbe&)> arm;   // before the owner changes state
        std::function<void(CallProbe&)> fire;  // after it, within the same frame
        Heard heardBy;
    };
    auto nothing = [](CallProbe&) {};
    const Path paths[] = {
        {"Update", nothing, nothing, kOnlyWhenCallable},
        {"FixedUpdate", nothing, nothing, kOnlyWhenCallable},
        {"LateUpdate", nothing, nothing, kOnlyWhenCallable},
        {"OnApplicationFocus", nothing, [&](CallProbe&) { engine.SetApplicationFocus(false); }, kOnlyWhenCallable},
        {"Invoke", [](CallProbe& p) { p.Invoke("Hit", 0.01f); }, nothing, kOnlyWhenCallable},
        {"InvokeRepeating", [](CallProbe& p) { p.InvokeRepeating("Tick", 0.0f, 0.01f); }, nothing, kOnlyWhenCallable},
        // The engine keeps coroutines on a disabled component, and listeners on inactive owners.
        {"coroutine", [](CallProbe& p) { p.StartCoroutine(p.Loop()); }, nothing, {true, false, false, true}},
        {"listener", [&](CallProbe& p) { event.Add([] { ++heard["listener"]; }, &p); },
         [&](CallProbe&) { event.Invoke(); }, {true, false, true, true}},
    };
    for (const Path& path : paths) {
        for (OwnerState state : kOwnerStates) {
            SCOPED_TRACE(std::string(path.name) + " on a " + Name(state) + " owner");
            CallProbe* probe = MakeProbe();
            // A first frame lets the probe settle in the scene before the path is armed.
            Frames(1);
            path.arm(*probe);
            Put(*probe, state);
            // Calls made while arming or by the change of state itself do not count; only what
            // comes after them is judged.
            heard.clear();
            path.fire(*probe);
            Frames(2);
            // Two frames can call the probe more than once, so the test asks whether it was called
            // and not how often.
            EXPECT_EQ(heard[path.name] > 0, path.heardBy.In(state));
            event.Clear();
            ClearScene();
        }
    }
}

TEST_F(CallRuleTest, ComponentDestroyedEarlierInTheFrameMissesTheRestOfIt) {
    struct Killer : Component {
        Ref<Component> victim;
        void Update() override { Object::Destroy(victim.get()); }
    };
    Killer* killer = engine.activeScene().CreateObject("Killer")->AddComponent<Killer>();
    CallProbe* victim = MakeProbe("Victim");  // updated after the killer
    Frames(1);
    victim->StartCoroutine(victim->Loop());
    Frames(1);  // its next step falls due in the following frame
    killer->victim = victim;
    // With no delay this call falls due in the very frame in which the killer destroys the
    // component.
    victim->Invoke("Hit", 0.0f);
    heard.clear();
    Frames(1);
    EXPECT_EQ(heard["Update"], 0);
    EXPECT_EQ(heard["coroutine"], 0);
    EXPECT_EQ(heard["Invoke"], 0);
    EXPECT_EQ(heard["LateUpdate"], 0);
    // Only the component was destroyed: its object is still found, and the component is gone from
    // it by the end of the frame.
    EXPECT_EQ(engine.activeScene().Find("Victim")->GetComponent<CallProbe>(), nullptr);
}

TEST_F(CallRuleTest, CallsThatFallDueWhileDisabledAreDroppedAndRepeatsKeepTheirRhythm) {
    CallProbe* probe = MakeProbe();
    probe->Invoke("Hit", 0.1f);
    probe->InvokeRepeating("Tick", 0.0f, 0.1f);
    Frames(1);
    EXPECT_EQ(heard["InvokeRepeating"], 1);
    probe->SetEnabled(false);
    Frames(12);  // 0.2 s: the call falls due, and two repeats
    EXPECT_EQ(heard["Invoke"], 0);
    EXPECT_EQ(heard["InvokeRepeating"], 1);
    // The single call is used up although it never ran, while the repeating one stays scheduled.
    EXPECT_FALSE(probe->IsInvoking("Hit"));
    EXPECT_TRUE(probe->IsInvoking("Tick"));
    probe->SetEnabled(true);
    // Another 0.2 s holds two beats of the 0.1 s rhythm, so the count goes from 1 to 3. Making up
    // for the two dropped repeats would give 5.
    Frames(12);
    EXPECT_EQ(heard["Invoke"], 0);
    EXPECT_EQ(heard["InvokeRepeating"], 3);
}

// Run stops the other component's coroutines both in its first step and after a wait, and steps
// tells how far it got itself. In StopsItself, steps moves only if the coroutine survives its
// wait.
class Stopper : public Component {
public:
    Ref<Component> other;
    int steps = 0;
    Coroutine Run() {
        other->StopAllCoroutines();
        ++steps;
        co_await NextFrame();
        other->StopAllCoroutines();
        ++steps;
        co_await NextFrame();
        ++steps;
    }
    Coroutine StopsItself() {
        StopAllCoroutines();
        co_await NextFrame();
        ++steps;
    }
};

TEST_F(CallRuleTest, StoppingAnotherComponentsCoroutinesLeavesTheCallersRunning) {
    CallProbe* probe = MakeProbe();
    Stopper* stopper = probe->gameObject()->AddComponent<Stopper>();
    stopper->other = probe;
    probe->StartCoroutine(probe->Loop());
    stopper->StartCoroutine(stopper->Run());  // stops the probe's at once, from its first step
    // The first step ran on starting and two waits follow, so three frames are enough for all 3
    // steps.
    Frames(3);
    EXPECT_EQ(stopper->steps, 3);
    EXPECT_EQ(heard["coroutine"], 0);
    // A coroutine that stops its own owner's coroutines ends at its next wait.
    stopper->steps = 0;
    stopper->StartCoroutine(stopper->StopsItself());
    Frames(2);
    EXPECT_EQ(stopper->steps, 0);
}

TEST_F(CallRuleTest, DeactivationInsideACoroutineEndsItForGood) {
    struct Hider : Component {
        int steps = 0;
        Coroutine Run() {
            // Off and on again within one step: by the next wait the object is active as before,
            // so looking at its state when the coroutine is due would miss the change. The
            // deactivation itself has to end it.
            gameObject()->SetActive(false);
            gameObject()->SetActive(true);
            co_await NextFrame();
            ++steps;
        }
    };
    Hider* hider = engine.activeScene().CreateObject("H")->AddComponent<Hider>();
    hider->StartCoroutine(hider->Run());
    Frames(3);
    EXPECT_EQ(hider->steps, 0);
}

TEST_F(CallRuleTest, ListenerRemovedOrWhoseOwnerIsDestroyedDuringAFiringIsNotCalled) {
    CallProbe* doomed = MakeProbe("Doomed");
    int first = 0, removed = 0, owned = 0, added = 0;
    // The first listener needs this id but is added before the id exists, so it captures the
    // variable by reference and reads it when fired.
    Event<>::Id removedId = 0;
    event.Add([&] {
        // Only the first firing changes the listeners. Without this return the second would add
        // yet another one and the final count of 2 would not hold.
        if (++first > 1) return;
        event.Remove(removedId);
        Object::Destroy(doomed->gameObject());
        event.Add([&] { ++added; });
    });
    removedId = event.Add([&] { ++removed; });
    event.Add([&] { ++owned; }, doomed);
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(added, 0);  // joins from the next firing
    Frames(1);
    event.Invoke();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(event.count(), 2);  // the first and the added one; the owned one went with its owner
}

TEST_F(CallRuleTest, StartingACoroutineOnADestroyingComponentRunsNothing) {
    CallProbe* probe = MakeProbe();
    Object::Destroy(probe);
    LogCapture log;
    int ran = 0;
    // The lambda is kept in a variable because its coroutine reaches the captures through the
    // lambda object, which must live as long as the coroutine does. Calling it only creates the
    // coroutine; ran would change once its first step runs.
    auto body = [&]() -> Coroutine {
        ++ran;
        co_return;
    };
    EXPECT_FALSE(probe->StartCoroutine(body()));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace mw
