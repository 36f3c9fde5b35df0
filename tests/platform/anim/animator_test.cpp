/*
 * Runs Animator and Animation on a small gun built from clips and a controller written as JSON to
 * a temporary directory. The suite writes the files once; each test then gets its own engine, a
 * Gun/Barrel/Flash hierarchy and the loaded controller. Tests set triggers or bools, advance whole
 * frames of 1/60 s and look at the state name and the posed transforms. Frame counts are therefore
 * clip times: 15 frames are 0.25 s. Faulty data and unknown parameters are checked through the
 * captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// A gun: a closed and an open state, a recoil clip, a broken state held by a bool.
const char* kGunClosed = R"({"type": "AnimationClip", "curves": [
    {"path": "Barrel", "property": "localPosition", "keys": [[0, [0, 0, 0]]]}]})";
// The barrel rises by 1 in half a second, and the flash comes on at 0.25 s. Paths start at the
// object that carries the Animator, so object names in SetUp must match them.
const char* kGunOpen = R"({"type": "AnimationClip", "curves": [
    {"path": "Barrel", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]]]},
    {"path": "Barrel/Flash", "property": "active", "keys": [[0, false], [0.25, true]]}]})";
// An empty path poses the animated object itself. The kick peaks at 0.1 s with -20 degrees and
// settles at -10, so the end pose differs from both the start and the peak.
const char* kRecoil = R"({"type": "AnimationClip", "curves": [
    {"path": "", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [0.1, [-20, 0, 0]], [0.3, [-10, 0, 0]]]},
    {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.3, [2, 2, 2]]]}]})";
// Closed comes first and is the state entered on the first frame. Broken can be reached from any
// state while the bool is true, and is left through Settle, which plays the open clip at double
// speed and moves on when it is done.
const char* kGunController = R"({"type": "AnimatorController",
    "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"},
                   {"name": "IsBroken", "type": "Bool"}],
    "states": [{"name": "Closed", "clip": "GunClosed"}, {"name": "Open", "clip": "GunOpen"},
               {"name": "Broken"}, {"name": "Settle", "clip": "GunOpen", "speed": 2}],
    "transitions": [{"from": "Closed", "to": "Open", "trigger": "Open"},
                    {"from": "Open", "to": "Closed", "trigger": "Close"},
                    {"from": "Any", "to": "Broken", "bool": "IsBroken", "value": true},
                    {"from": "Broken", "to": "Settle", "bool": "IsBroken", "value": false},
                    {"from": "Settle", "to": "Closed", "exitTime": 1.0}]})";

class AnimatorTest : public ::testing::Test {
protected:
    // The process id in the directory name keeps test processes that run side by side from
    // overwriting or deleting each other's files.
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("mw_anim_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "data");
        Write("GunClosed", kGunClosed);
        Write("GunOpen", kGunOpen);
        Write("Recoil", kRecoil);
        Write("GunController", kGunController);
        Write("BadController", R"({"type": "AnimatorController", "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "Nowhere", "trigger": "Go"}]})");
        Write("BadClip", R"({"type": "AnimationClip", "curves": [
            {"path": "", "property": "localScale", "keys": [[0.5, [1, 1, 1]], [0.2, [2, 2, 2]]]}]})");
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static void Write(const std::string& name, const char* json) {
        std::ofstream(dir_ / "data" / (name + ".json")) << json;
    }

    // The engine has to exist before the controller is loaded, since it brings the asset
    // directory. The tests get the objects before any frame has run, so no state is entered yet.
    void SetUp() override {
        engine = std::make_unique<Engine>(EngineConfig{1.0 / 60.0, false, 0, dir_.string()});
        GameObject* gun = engine->activeScene().CreateObject("Gun");
        barrel = engine->activeScene().CreateObject("Barrel", gun->transform())->transform();
        flash = engine->activeScene().CreateObject("Flash", barrel);
        animator = gun->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("GunController");
        ASSERT_NE(animator->controller, nullptr);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame();
    }

    static fs::path dir_;
    std::unique_ptr<Engine> engine;
    Transform* barrel = nullptr;
    GameObject* flash = nullptr;
    Animator* animator = nullptr;
};

fs::path AnimatorTest::dir_;

TEST_F(AnimatorTest, TriggerSwitchesStatesAndTheClipPoses) {
    engine->Frame();
    EXPECT_EQ(animator->currentStateName(), "Closed");
    animator->SetTrigger("Open");
    engine->Frame();
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_FALSE(animator->IsTriggerSet("Open"));  // consumed by the transition
    // 15 frames are 0.25 s, half of the rise, so y is 0.5. The same moment is the key that turns
    // the flash on.
    RunFrames(15);
    EXPECT_NEAR(barrel->localPosition().y, 0.5f, 0.01f);
    EXPECT_TRUE(flash->activeSelf());
    RunFrames(30);
    EXPECT_EQ(barrel->localPosition(), Vector3(0, 1, 0));  // held on the last key
    animator->SetTrigger("Close");
    engine->Frame();
    EXPECT_TRUE(animator->IsInState("Closed"));
    // The closed clip's single key puts the barrel back in the same frame as the transition.
    EXPECT_EQ(barrel->localPosition(), Vector3::zero());
}

TEST_F(AnimatorTest, TriggerWithoutTransitionIsConsumedQuietly) {
    LogCapture log;
    engine->Frame();
    animator->SetTrigger("Close");  // no transition from Closed on Close
    // Setting a trigger changes nothing by itself; the next frame looks at it and clears it,
    // whether or not a transition used it.
    EXPECT_TRUE(animator->IsTriggerSet("Close"));
    engine->Frame();
    EXPECT_FALSE(animator->IsTriggerSet("Close"));
    EXPECT_EQ(animator->currentStateName(), "Closed");
    animator->SetTrigger("Open");
    engine->Frame();
    EXPECT_EQ(animator->currentStateName(), "Open");
    engine->Frame();
    EXPECT_EQ(animator->currentStateName(), "Open");  // the old Close did not come back
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, BoolHoldsAStateWithoutRestartingIt) {
    engine->Frame();
    animator->SetBool("IsBroken", true);
    EXPECT_TRUE(animator->GetBool("IsBroken"));
    engine->Frame();
    EXPECT_EQ(animator->currentStateName(), "Broken");
    RunFrames(30);
    EXPECT_EQ(animator->currentStateName(), "Broken");
    // The bool stays true for all these frames, and the transition from Any would match each time.
    // Time that has moved past 0 shows that Broken is not entered anew. It also runs without a
    // clip.
    EXPECT_GT(animator->normalizedTime(), 0.0f);
    animator->SetTrigger("Open");  // the bool wins: Broken has no Open transition
    engine->Frame();
    EXPECT_EQ(animator->currentStateName(), "Broken");
    animator->SetBool("IsBroken", false);
    engine->Frame();
    EXPECT_EQ(animator->currentStateName(), "Settle");
    // The clip lasts 0.5 s, and speed 2 makes that 0.25 s, or 15 frames. Exit time 1.0 then leads
    // to Closed without a parameter.
    RunFrames(15);  // twice the clip's speed: done in a quarter second
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnceAndDisabledAnimatorsWait) {
    LogCapture log;
    animator->SetTrigger("Attack");
    // The repeat must not add a second warning, or a call made each frame would flood the log.
    animator->SetTrigger("Attack");
    animator->SetBool("Open", true);  // a trigger, not a bool
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Gun] Animator: trigger parameter 'Attack' does not exist"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Gun] Animator: bool parameter 'Open' does not exist"), 1);
    animator->SetEnabled(false);
    // While disabled, the animator does not even enter its first state, so the name stays empty.
    // Enabling it starts it on the next frame.
    RunFrames(3);
    EXPECT_EQ(animator->currentStateName(), "");
    animator->SetEnabled(true);
    engine->Frame();
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, BrokenTransitionsAreReportedWithTheAssetName) {
    LogCapture log;
    // Swapped before the first frame, so the animator starts on this controller and never enters
    // the gun's states.
    animator->controller = Resources::Load<AnimatorController>("BadController");
    animator->SetTrigger("Go");
    engine->Frame();
    // One bad transition does not cost the whole controller: its states still load and A is
    // entered.
    EXPECT_EQ(animator->currentStateName(), "A");
    EXPECT_TRUE(log.Contains("AnimatorController 'BadController': transition 0 (A -> Nowhere) is left out"));
}

TEST_F(AnimatorTest, ClipKeysOutOfOrderAreADataError) {
    LogCapture log;
    // The key at 0.5 stands before the one at 0.2. The clip is refused as a whole, and the log
    // names the file and the reason.
    EXPECT_EQ(Resources::Load<AnimationClip>("BadClip"), nullptr);
    EXPECT_TRUE(log.Contains("BadClip.json")) << (log.entries().empty() ? "" : log.entries()[0].message);
    EXPECT_TRUE(log.Contains("time order"));
}

TEST_F(AnimatorTest, ClipPlayedOnceEndsOnItsLastKey) {
    // The gun's Animator keeps running and poses the barrel's position. Recoil writes angles and
    // scale, so the two do not overwrite each other.
    auto* recoil = barrel->gameObject()->AddComponent<Animation>();
    recoil->clip = Resources::Load<AnimationClip>("Recoil");
    recoil->playAutomatically = false;
    RunFrames(3);
    EXPECT_FALSE(recoil->isPlaying());
    EXPECT_EQ(barrel->localScale(), Vector3::one());
    ASSERT_TRUE(recoil->Play());
    RunFrames(6);  // 0.1 s: the peak of the kick
    // Angles read back between 0 and 360, so -20 appears as 340, and the final -10 as 350.
    EXPECT_NEAR(barrel->localEulerAngles().x, 340.0f, 0.1f);
    EXPECT_TRUE(recoil->isPlaying());
    RunFrames(30);
    EXPECT_FALSE(recoil->isPlaying());
    EXPECT_NEAR(barrel->localEulerAngles().x, 350.0f, 0.01f);
    EXPECT_EQ(barrel->localScale(), Vector3(2, 2, 2));
    // Rewind poses the first key at once, with no frame in between.
    recoil->Rewind();
    EXPECT_EQ(barrel->localScale(), Vector3::one());
}

}  // namespace
}  // namespace mw
