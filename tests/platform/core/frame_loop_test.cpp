/*
 * Runs whole engine frames and checks the exact order in which components, coroutines, systems and
 * scene worlds are called. The recording classes append strings to one file-wide vector; a test
 * sets up a scene, steps the engine with Frame(), and compares that vector with the expected
 * sequence. Many tests clear it between steps so that only the calls of interest remain. Later
 * tests leave the vector aside and check event listeners that go away, timed coroutine waits and
 * the number of physics steps under a time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/scene_world.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace mw {
namespace {

// Outlives each test, so the fixture clears it in SetUp; otherwise calls from an earlier test
// would show up in the next comparison.
std::vector<std::string> calls;

// Writes down each lifecycle call under its id. Awake and OnEnable run inside AddComponent on an
// active object, before a test can assign an id, so those two entries carry the default "r".
class Recorder : public Component {
public:
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override {
        calls.push_back(id + ".Update");
        // Guards against a new coroutine on each Update, so one Recorder adds a single
        // coroutine-begin and a single coroutine-resumed entry.
        if (!coroutineStarted) {
            coroutineStarted = true;
            // The coroutine runs at once up to its first co_await, which is why "coroutine-begin"
            // comes directly after "Update" in the same frame.
            StartCoroutine(Tick());
        }
    }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    Coroutine Tick() {
        calls.push_back(id + ".coroutine-begin");
        co_await NextFrame();
        calls.push_back(id + ".coroutine-resumed");
    }
    bool coroutineStarted = false;
};

// Registered, with Component's empty per-frame calls: the scene's passes leave it out.
class Quiet : public Component {
    MW_TYPE(Quiet)
public:
    std::string id;
};
MW_REGISTER_TYPE(Quiet);

// Not registered, so every pass visits it; it answers LateUpdate only.
class LateQuiet : public Quiet {
public:
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
};

// Registered; its Update is private.
class Stepper : public Component {
    MW_TYPE(Stepper)
public:
    std::string id;
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }

private:
    // Being private must not hide the override from the passes: the creation-order test expects
    // "a.Update" and "d.Update".
    void Update() override { calls.push_back(id + ".Update"); }
};
MW_REGISTER_TYPE(Stepper);

// Stands for the physics engine and the drawing, which run in their phases.
class PhaseRecorder : public EngineSystem {
public:
    void OnPhase(FramePhase phase, float) override {
        if (phase == FramePhase::FixedStep) calls.push_back("physics");
        if (phase == FramePhase::Tweens) calls.push_back("tweens");
        if (phase == FramePhase::Render) calls.push_back("render");
    }
};

// Records its phases; ordered before the others.
class EarlyRecorder : public SceneWorld, public EngineSystem {
public:
    // Used through AddSystem, which passes the id on; the Scene constructor below serves GetWorld.
    // The id thus tells in the recorded calls which of the two objects was called.
    explicit EarlyRecorder(std::string id_) : id(std::move(id_)) {}
    explicit EarlyRecorder(Scene&) : id("world") {}
    std::string id;
    void OnPhase(FramePhase phase, float) override {
        if (phase == FramePhase::Input) calls.push_back(id + ".input");
        if (phase == FramePhase::Tweens) calls.push_back(id + ".tweens");
    }
    // Lower orders run first, so from the second frame on both instances record their input phase
    // before Spawner does.
    int order() const override { return -1; }
};

// At its first input phase makes a scene world and a system that come before it.
class Spawner : public EngineSystem {
public:
    explicit Spawner(Engine& engine_) : engine(engine_) {}
    Engine& engine;
    void OnPhase(FramePhase phase, float) override {
        if (phase != FramePhase::Input) return;
        calls.push_back("spawner.input");
        // Without this check the input phase of the second frame would add another system.
        if (engine.FindSystem<EarlyRecorder>()) return;
        engine.AddSystem<EarlyRecorder>("system");
        engine.activeScene().GetWorld<EarlyRecorder>();
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // Each Frame() advances the clock by 1/60 second, so tests measure time by counting frames:
    // 600 frames are 10 seconds.
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(FrameLoopTest, CallbacksRunInTheEngineOrder) {
    engine.AddSystem<PhaseRecorder>();
    // At the default step, 500 steps in 600 frames, some frames would have no FixedUpdate at all.
    engine.clock().fixedDeltaTime = 1.0f / 60.0f;  // one physics step a frame
    GameObject* object = engine.activeScene().CreateObject("A");
    object->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    engine.Frame();
    // Start waits for the first frame and comes before that frame's FixedUpdate, unlike Awake and
    // OnEnable, which have already run.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "physics", "r.Update", "r.coroutine-begin",
                                               "tweens", "r.LateUpdate", "render"}));
    calls.clear();
    // The Ref is what makes the later check possible: it turns false when the object goes, while
    // the raw pointer would dangle.
    Ref<GameObject> ref(object);
    Object::Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.Frame();
    // Nothing runs on a destroyed component before it goes, not even its coroutine.
    EXPECT_EQ(calls, (std::vector<std::string>{"physics", "tweens", "render", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.activeScene().Find("A"), nullptr);
}

// Each pass calls the components whose class answers it, in creation order, whatever class they are.
TEST_F(FrameLoopTest, PassesCallEveryComponentThatAnswersInCreationOrder) {
    Scene& scene = engine.activeScene();
    GameObject* first = scene.CreateObject("First");
    first->AddComponent<Stepper>()->id = "a";
    first->AddComponent<Quiet>()->id = "quiet";
    GameObject* second = scene.CreateObject("Second");
    second->AddComponent<LateQuiet>()->id = "b";
    second->AddComponent<Recorder>()->id = "c";
    // Goes on the first object but is created last. Its place after "c" shows that the order
    // follows the creation of components, not their grouping by object.
    first->AddComponent<Stepper>()->id = "d";
    // Takes up the Start calls and the beginning of c's coroutine, so that the next frame shows
    // only the repeating calls and the resumption.
    engine.Frame();
    calls.clear();
    engine.Frame();
    // "quiet" is absent and "b" appears in LateUpdate alone. The coroutine of "c" resumes after
    // the whole Update pass, hence after "d.Update".
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate", "d.FixedUpdate", "a.Update",
                                               "c.Update", "d.Update", "c.coroutine-resumed", "b.LateUpdate",
                                               "c.LateUpdate"}));
    // GetComponent returns the first match, which is "a". Together with the second object this
    // leaves "d" as the only component that still records.
    Object::Destroy(first->GetComponent<Stepper>());
    Object::Destroy(second);
    engine.Frame();
    calls.clear();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"d.FixedUpdate", "d.Update"}));
}

// Worlds and systems made during a phase, even ones ordered first, join from the next phase on.
TEST_F(FrameLoopTest, WorldsAndSystemsMadeDuringAPhaseJoinFromTheNextOne) {
    engine.AddSystem<Spawner>(engine);
    engine.Frame();
    // The new world and system miss the input phase they were made in, but take part in the tweens
    // phase of the same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner.input", "world.tweens", "system.tweens"}));
    calls.clear();
    engine.Frame();
    // World and system have the same order, and the world goes first although the system was added
    // earlier.
    EXPECT_EQ(calls, (std::vector<std::string>{"world.input", "system.input", "spawner.input", "world.tweens",
                                               "system.tweens"}));
}

TEST_F(FrameLoopTest, CoroutineResumesOnTheNextFrameAfterUpdate) {
    GameObject* object = engine.activeScene().CreateObject("A");
    object->AddComponent<Recorder>();
    engine.Frame();
    calls.clear();
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.coroutine-resumed", "r.LateUpdate"}));
}

TEST_F(FrameLoopTest, ComponentCreatedDuringAFrameStartsBeforeItsFirstUpdate) {
    GameObject* object = engine.activeScene().CreateObject("A");
    engine.Frame();
    calls.clear();
    object->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.Frame();
    // Entries 0 and 1 are the Awake and OnEnable checked above, so the frame's own calls begin at
    // index 2.
    EXPECT_EQ(calls[2], "r.Start");
    EXPECT_EQ(calls[3], "r.FixedUpdate");
}

TEST_F(FrameLoopTest, InactiveObjectWakesWhenActivated) {
    GameObject* object = engine.activeScene().CreateObject("A");
    // Must come before AddComponent: on an active object Awake would run immediately.
    object->SetActive(false);
    object->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    engine.Frame();
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    // Activation itself runs the held-back calls; no frame is needed in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    object->SetActive(false);
    EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(FrameLoopTest, DestroyedListenerIsSkipped) {
    Event<int> event;
    GameObject* listener = engine.activeScene().CreateObject("Listener");
    int heard = 0, heardByFree = 0;
    // The second argument ties the function to an object. Once that object is destroyed, the event
    // skips the function and no longer counts it.
    event.Add([&](int v) { heard += v; }, listener);
    event.Add([&](int v) { heardByFree += v; });
    event.Invoke(1);
    Object::Destroy(listener);
    engine.Frame();
    event.Invoke(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardByFree, 2);
    EXPECT_EQ(event.count(), 1);
}

TEST_F(FrameLoopTest, ListenerMayRemoveItselfWhileTheEventFires) {
    Event<> event;
    int calledA = 0, calledB = 0;
    // Declared before Add because the lambda captures it by reference and reads the id only when
    // the event fires, after the assignment.
    Event<>::Id a = 0;
    a = event.Add([&] {
        ++calledA;
        event.Remove(a);
    });
    event.Add([&] { ++calledB; });
    // The first listener removes itself here, and the second must still be reached in this same
    // firing.
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calledA, 1);
    EXPECT_EQ(calledB, 2);
}

TEST_F(FrameLoopTest, NestedFiringsSeeRemovalsAtOnceAndDropThemAfterwards) {
    Event<int> event;
    // Hides the file-wide vector of the same name inside this test.
    std::vector<std::string> calls;
    Event<int>::Id b = 0;
    int countInside = -1;
    event.Add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Fires again only at depth 0, which keeps the nesting to two levels. The order is a0,
        // then the inner firing with a1 and b1; back in the outer firing b is already gone, so
        // there is no b0.
        if (depth == 0) event.Invoke(1);
    });
    b = event.Add([&](int depth) {
        calls.push_back("b" + std::to_string(depth));
        // The lambda goes on using its captures after this call, so the event has to keep a
        // removed function alive while it is running.
        event.Remove(b);
        countInside = event.count();
        event.Add([&](int d) { calls.push_back("c" + std::to_string(d)); });
    });
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1"}));  // b removed inside, c joins later
    EXPECT_EQ(countInside, 1);  // b is gone at once, c not yet added
    EXPECT_EQ(event.count(), 2);
    calls.clear();
    // Depth 2 causes no nested firing, so this shows the plain list left behind: a and c.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2"}));
}

class Waiter : public Component {
public:
    // Real time at which each wait ended; -1 means that it has not ended yet.
    double gameDoneAt = -1, realDoneAt = -1;
    void Start() override {
        StartCoroutine(WaitGame());
        StartCoroutine(WaitReal());
    }
    Coroutine WaitGame() {
        co_await WaitForSeconds(1.0f);
        gameDoneAt = Time::realtimeSinceStartup();
    }
    Coroutine WaitReal() {
        co_await WaitForSecondsRealtime(1.0f);
        realDoneAt = Time::realtimeSinceStartup();
    }
};

TEST_F(FrameLoopTest, GameTimeWaitsStretchWithTheTimeScaleRealTimeWaitsDoNot) {
    Time::SetTimeScale(0.5f);
    auto* waiter = engine.activeScene().CreateObject("W")->AddComponent<Waiter>();
    // 150 frames are 2.5 real seconds. At half speed one game second takes 2 real seconds, so both
    // waits end within the loop; the checks allow one and a half frames of delay.
    for (int i = 0; i < 150; ++i) engine.Frame();
    EXPECT_NEAR(waiter->realDoneAt, 1.0, 1.5 / 60.0);
    EXPECT_NEAR(waiter->gameDoneAt, 2.0, 1.5 / 60.0);
}

TEST_F(FrameLoopTest, PhysicsStepsFollowTheTimeScale) {
    for (int i = 0; i < 600; ++i) engine.Frame();
    // 10 seconds in 500 steps means a fixed step of 0.02 seconds.
    EXPECT_EQ(engine.clock().fixedStepCount, 500);
    EXPECT_NEAR(engine.clock().time, 10.0, 1e-6);
    Engine slow{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    slow.clock().timeScale = 0.5f;
    for (int i = 0; i < 600; ++i) slow.Frame();
    // 5 game seconds at 0.02 seconds a step give 250, with one step of slack for rounding at a
    // step's edge.
    EXPECT_NEAR(static_cast<double>(slow.clock().fixedStepCount), 250, 1);
    EXPECT_NEAR(slow.clock().time, 5.0, 1e-6);
}

}  // namespace
}  // namespace mw
