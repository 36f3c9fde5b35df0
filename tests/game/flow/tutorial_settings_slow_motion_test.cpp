/*
 * Checks the tutorials, the vibration switch and slow motion in bare scenes built in code and
 * stepped at 1/60 s. ServicesTest adds the input, tween and save systems before a test creates
 * objects, and its panels start hidden. SlowMotionTest builds on it with one controller and two
 * animations. Where a component needs its fields at startup, its object is kept inactive while
 * they are filled in and activated afterwards.
 */
#include <gtest/gtest.h>

#include "game/flow/settings_manager.h"
#include "game/flow/slow_motion_controller.h"
#include "game/flow/tutorial.h"
#include "game/flow/tutorial_game.h"
#include "game/flow/vibration_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/services/haptics.h"
#include "platform/store/save_system.h"
#include "platform/tween/tween_system.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<InputSystem>();
        engine.AddSystem<TweenSystem>();
        engine.AddSystem<SaveSystem>(save.path());
    }
    // Rounds to the nearest frame: 5.4 s gives 324.5, cut to 324. Without the added 0.5, a product
    // a hair below 324 would lose a frame.
    void RunSeconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) engine.Frame();
    }
    GameObject* Panel(const std::string& name) {
        GameObject* panel = engine.activeScene().CreateObject(name);
        panel->SetActive(false);
        return panel;
    }

    TempFolder save;
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(ServicesTest, LobbyTutorialShowsItsPanelsInTurnAndIsDoneForGood) {
    GameObject* panels[3] = {Panel("P0"), Panel("P1"), Panel("P2")};
    GameObject* holder = engine.activeScene().CreateObject("Tutorial");
    holder->SetActive(false);
    auto* tutorial = holder->AddComponent<Tutorial>();
    for (GameObject* p : panels) tutorial->tutorialParts.push_back(p);
    holder->SetActive(true);
    engine.Frame();
    auto shown = [&] {
        std::string s;
        for (GameObject* p : panels) s += p->activeSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "100");
    tutorial->ActivePart();
    EXPECT_EQ(shown(), "010");
    tutorial->ActivePart();
    EXPECT_EQ(shown(), "001");
    EXPECT_FALSE(tutorial->GetCompletedTutorial());
    tutorial->ActivePart();
    EXPECT_EQ(shown(), "000");
    EXPECT_TRUE(tutorial->GetCompletedTutorial());
    EXPECT_TRUE(SaveSystem::Load("isCompletedTutorial", false));
    // A call after the end must leave index at 3, the number of panels, and not run past it.
    tutorial->ActivePart();
    EXPECT_EQ(tutorial->index, 3);
}

TEST_F(ServicesTest, TouchHintIsOfferedOncePerInstallation) {
    auto makeHint = [&] {
        GameObject* first = Panel("Hint0");
        GameObject* second = Panel("Hint1");
        GameObject* holder = engine.activeScene().CreateObject("TutorialGame");
        holder->SetActive(false);
        auto* hint = holder->AddComponent<TutorialGame>();
        hint->parts = {first, second};
        holder->SetActive(true);
        // The Ref lets the caller see later that the holder was destroyed: it then tests as false.
        return std::pair{Ref<GameObject>(holder), std::pair{first, second}};
    };
    auto [holder, panels] = makeHint();
    engine.Frame();
    EXPECT_TRUE(panels.first->activeSelf());
    // Saved as soon as the hint appears, before a touch, so quitting at this point still counts as
    // having seen it.
    EXPECT_TRUE(SaveSystem::Load("isCompleted", false));
    InputSystem::Get().Enqueue(InputEvent::Pointer(InputEvent::Kind::TouchDown, 0, {100, 100}));
    engine.Frame();
    EXPECT_FALSE(panels.first->activeSelf());
    // The touch frame and these 324 make about 5.42 s, and 12 more frames make 5.62 s, so the
    // second hint is due in between. The 216 frames after that end at 9.22 s, by which time it
    // must be hidden.
    RunSeconds(5.4);
    EXPECT_FALSE(panels.second->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(panels.second->activeSelf());
    RunSeconds(3.6);
    EXPECT_FALSE(panels.second->activeSelf());

    auto [again, secondPanels] = makeHint();  // a later level start
    engine.Frame();
    EXPECT_FALSE(again);
    EXPECT_FALSE(secondPanels.first->activeSelf());
}

TEST_F(ServicesTest, HapticsSwitchSilencesEveryPulseAndIsRemembered) {
    auto* vibration = engine.activeScene().CreateObject("Vibration")->AddComponent<VibrationManager>();
    GameObject* off = Panel("Off");
    GameObject* on = Panel("On");
    GameObject* holder = engine.activeScene().CreateObject("Settings");
    holder->SetActive(false);
    auto* settings = holder->AddComponent<SettingsManager>();
    settings->offVibrationButton = off;
    settings->onVibrationButton = on;
    holder->SetActive(true);
    engine.Frame();
    EXPECT_TRUE(on->activeSelf());
    vibration->SpawnVibration();
    vibration->ShotVibration();
    vibration->KillVibration();
    EXPECT_EQ(Haptics::totalCount(), 3);
    // True means vibration off, so the Off button takes the place of the On button and the pulse
    // count stays at 3.
    settings->OffAndOnVibration(true);
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(on->activeSelf());
    vibration->SpawnVibration();
    vibration->ShotVibration();
    vibration->KillVibration();
    EXPECT_EQ(Haptics::totalCount(), 3);
    EXPECT_TRUE(SaveSystem::Load("isOffVibration", false));

    engine.ResetScene("Next");  // the next scene reads the saved switch
    auto* nextVibration = engine.activeScene().CreateObject("Vibration")->AddComponent<VibrationManager>();
    engine.activeScene().CreateObject("Settings")->AddComponent<SettingsManager>();
    engine.Frame();
    EXPECT_TRUE(nextVibration->isOffVibration);
}

class SlowMotionTest : public ServicesTest {
protected:
    // The controller is given pointers to these and not copies, so they must live for as long as
    // it is stepped.
    SlowMotionAnimation enter, exit;
    SlowMotionController* controller = nullptr;
    void SetUp() override {
        ServicesTest::SetUp();
        enter.targetValue = 0.2f;
        enter.duration = 0.5f;
        enter.ease = Ease::Linear;
        exit.targetValue = 1.0f;
        exit.duration = 0.3f;
        controller = engine.activeScene().CreateObject("SlowMotion")->AddComponent<SlowMotionController>();
        controller->enterSlowAnimation = &enter;
        controller->exitSlowAnimation = &exit;
    }
};

TEST_F(SlowMotionTest, PhysicsStepFollowsTheTimeScaleSmoothly) {
    controller->Activate();
    float lastStep = Time::fixedDeltaTime();
    EXPECT_FLOAT_EQ(lastStep, 0.02f);
    // Forty frames outlast the 30 of the 0.5 s change if it runs on unscaled time; on scaled time
    // it would slow itself down and need about 60. An even change takes 0.02 * 0.8 / 30, about
    // 0.00053, off the step per frame, and up to half as much again is allowed.
    for (int i = 0; i < 40; ++i) {
        engine.Frame();
        float step = Time::fixedDeltaTime();
        EXPECT_LE(step, lastStep + 1e-7f);
        EXPECT_NEAR(step, Time::timeScale() * 0.02f, 1e-6f);
        EXPECT_LT(lastStep - step, 0.02f * 0.8f / 30.0f * 1.5f);  // no jumps: 0.5 s of real time at 60 frames
        lastStep = step;
    }
    EXPECT_NEAR(Time::timeScale(), 0.2f, 1e-5f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.004f, 1e-6f);
}

TEST_F(SlowMotionTest, RapidPauseAndResumeEndAtTheExitTarget) {
    for (int i = 0; i < 5; ++i) {
        // Six frames of a 30-frame entry, then three of an 18-frame exit: the changes cut each
        // other off, and an entry left running would pull the scale away from 1.0.
        controller->Activate();
        RunSeconds(0.1);
        controller->Deactivate();
        RunSeconds(0.05);
    }
    RunSeconds(1.0);
    EXPECT_NEAR(Time::timeScale(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-6f);
    // No frame runs before the two checks, so both values must change within the call.
    controller->ActivateInstant(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    controller->Reset();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace mw
