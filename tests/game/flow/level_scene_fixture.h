/*
 * Runs whole game scenes under test control. One temporary folder receives both the saves and the
 * analytics, and frames advance only when a test steps them. A test loads a scene, lets time pass
 * with RunSeconds, acts through console button presses, then reads the shown screens or the events
 * written. LoadLevel runs no frame itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/level_controller.h"
#include "game/flow/ui_manager.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/analytics.h"
#include "platform/store/save_system.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {

// The game's level scene, loaded with a fresh save folder.
class LevelSceneFixture : public ::testing::Test {
protected:
    static constexpr int kLevelScene = 2;

    void SetUp() override {
        engine.AddSystem<SaveSystem>(save.path());
        Analytics::SetFolder(save.path().string());
    }

    LevelController& LoadLevel() {
        // EXPECT_ is used because the fatal ASSERT_ macros compile only in functions returning
        // void.
        EXPECT_TRUE(engine.LoadSceneNow(kLevelScene));
        LevelController* level = LevelController::Instance();
        EXPECT_NE(level, nullptr);
        return *level;
    }

    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.05 s is 3 frames, 3.2 s is 192.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame();
    }

    // A button pressed through the console, then a few frames for what it does.
    void Press(const std::string& button) {
        CommandResult result = Console::Get().Execute("press " + button);
        ASSERT_TRUE(result.ok) << result.message;
        RunSeconds(0.05);
    }

    std::vector<std::string> Shown() const { return UIManager::Instance()->ShownScreens(); }
    bool Shown(const std::string& path) { return engine.activeScene().Find(path)->activeInHierarchy(); }

    // The analytics events written, without their times.
    std::vector<std::string> AnalyticsEvents() const {
        // A file that cannot be opened gives an empty list, not a failure.
        std::ifstream in(save.path() / Analytics::fileName);
        std::vector<std::string> events;
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            event.erase("time");
            event.erase("game_time");
            // dump() writes keys in sorted order, so expected strings must do the same.
            events.push_back(event.dump());
        }
        return events;
    }

    // Declared before the engine, so the folder outlives it: members are destroyed in reverse
    // order.
    TempFolder save;
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

}  // namespace mw
