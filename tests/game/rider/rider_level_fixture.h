#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/rider/monowheel.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/analytics.h"
#include "platform/store/save_system.h"
#include "platform/ui/ui_system.h"
#include "tests/game/rider/engine_script.h"
#include "tests/platform/store/temp_folder.h"
#include "vehicle/input/car_controller_input.h"
#include "vehicle/sim/car_controller.h"

namespace mw {

// The game's level scene on frames of 0.01 s, with a fresh save folder and scripted touches.
class RiderLevelTest : public ::testing::Test, public EngineScript<RiderLevelTest> {
protected:
    friend class EngineScript<RiderLevelTest>;
    static constexpr int kLevelScene = 2;
    static constexpr double kFrameSeconds = 0.01;

    void SetUp() override {
        engine.AddSystem<SaveSystem>(save.path());
        Analytics::SetFolder(save.path().string());
        UiSystem::Get().SetScreenSize({540, 960});  // the game's headless screen
    }

    // Loads the level and lets the monowheel settle on its wheels for half a second.
    Monowheel& LoadLevel() {
        EXPECT_TRUE(engine.LoadSceneNow(kLevelScene));
        RunSeconds(0.5);
        monowheel = engine.activeScene().FindObjectOfType<Monowheel>();
        EXPECT_NE(monowheel, nullptr);
        car = monowheel->gameObject()->GetComponent<CarController>();
        input = engine.activeScene().FindObjectOfType<CarControllerInput>(true);
        viewChanges = 0;
        input->OnChangeViewAction.Add([this] { ++viewChanges; });
        return *monowheel;
    }

    // The level of that index without its multiplier gates (reaching them wins the level, and the
    // won level hides the stick, so the rest of a ride would not be steered) and without the
    // threats and boxes that would stop or arm the ride.
    Monowheel& LoadRoad(int index) {
        SaveSystem::Save("indexLvl", index);
        Monowheel& rider = LoadLevel();
        for (const char* part : {"MultiplierChain", "Threats"})
            if (GameObject* found = engine.activeScene().Find(part)) Object::Destroy(found);
        engine.Frame();
        return rider;
    }

    // A finger down in the middle of the screen, pushed up the stick when asked (one frame each).
    void Press(bool pushStick) {
        Exec("touch down 270 400");
        engine.Frame();
        if (!pushStick) return;
        Exec("touch move 270 560");
        engine.Frame();
    }
    // The held finger moved to (dx, dy) pixels from where it went down (270, 400): the stick reads
    // the offset over its radius (65 px on this screen), at most 1.
    void Drag(float dx, float dy) {
        Exec("touch move " + std::to_string(270.0f + dx) + " " + std::to_string(400.0f + dy));
    }
    // The held finger pushed past the stick's rim towards (x, y), a unit direction: the stick reads it.
    void Stick(float x, float y) { Drag(x * 300.0f, y * 300.0f); }
    void Release() {
        Exec("touch up");
        engine.Frame();
    }

    // Frames until the stage is reached, at most the given seconds; the seconds taken, or -1.
    double SecondsUntil(MonowheelStage stage, double limitSeconds) {
        for (int frame = 0; frame * kFrameSeconds <= limitSeconds; ++frame) {
            if (monowheel->stage() == stage) return frame * kFrameSeconds;
            engine.Frame();
        }
        return -1.0;
    }

    float Speed() const { return monowheel->body()->velocity().magnitude(); }

    TempFolder save;
    Engine engine{EngineConfig{kFrameSeconds, false, 0, MW_TEST_ASSET_DIR}};
    Monowheel* monowheel = nullptr;
    CarController* car = nullptr;
    CarControllerInput* input = nullptr;
    int viewChanges = 0;
};

}  // namespace mw
