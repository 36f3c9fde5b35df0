#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/economy/money_wallet.h"
#include "game/flow/level_controller.h"
#include "game/flow/ui_manager.h"
#include "game/rider/monowheel.h"
#include "game/rider/wheel_health.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/services/analytics.h"
#include "platform/store/save_system.h"
#include "platform/ui/ui_system.h"
#include "tests/game/rider/engine_script.h"
#include "tests/support/linked_assets.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {

// The game's assets, but for a small, empty first layout (a flat ground, the start point and a gate
// point) and a first level without gates.
inline std::string CombatAssets(const std::filesystem::path& folder) {
    std::filesystem::path own = std::filesystem::path(MW_TEST_SOURCE_DIR) / "data";
    return test::LinkedAssets(folder, {{"templates/Level1.json", own / "CombatLayout.json"},
                                       {"data/levels/Level1.json", own / "CombatLevel.json"}});
}

// The level scene on the small layout, on frames of 1/64 s (exact in binary), with a fresh save folder.
class CombatTest : public ::testing::Test, public EngineScript<CombatTest> {
protected:
    friend class EngineScript<CombatTest>;
    static constexpr int kLevelScene = 2;
    static constexpr double kFrameSeconds = 1.0 / 64.0;

    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "save");
        engine.AddSystem<SaveSystem>(folder.path() / "save");
        Analytics::SetFolder((folder.path() / "save").string());
        UiSystem::Get().SetScreenSize({540, 960});
    }

    // Loads the level and lets the monowheel settle on its wheels.
    void LoadLevel() {
        ASSERT_TRUE(engine.LoadSceneNow(kLevelScene));
        RunSeconds(0.5);
        monowheel = engine.activeScene().FindObjectOfType<Monowheel>();
        ASSERT_NE(monowheel, nullptr);
        health = monowheel->gameObject()->GetComponent<WheelHealth>();
        ASSERT_NE(health, nullptr);
        wallet = MoneyWallet::Instance();
        ASSERT_NE(wallet, nullptr);
    }

    // A finger down with the stick pushed up (the monowheel rides ahead), or lifted.
    void HoldAhead() {
        Exec("touch down 270 400");
        engine.Frame();
        Exec("touch move 270 560");
        engine.Frame();
    }
    void Release() {
        Exec("touch up");
        engine.Frame();
    }

    // A template placed at an offset from the monowheel (x right, z ahead, y up in world axes).
    GameObject* Place(const std::string& templateName, Vector3 offset) {
        Vector3 at = monowheel->transform()->position() + offset;
        return Instantiate(Prefab{templateName}, at, Quaternion::identity());
    }

    Vector3 RiderPosition() const { return monowheel->transform()->position(); }
    bool Shown(const std::string& screen) const {
        auto shown = UIManager::Instance()->ShownScreens();
        return std::find(shown.begin(), shown.end(), screen) != shown.end();
    }

    TempFolder folder;
    Engine engine{EngineConfig{kFrameSeconds, false, 0, CombatAssets(folder.path())}};
    Monowheel* monowheel = nullptr;
    WheelHealth* health = nullptr;
    MoneyWallet* wallet = nullptr;
};

}  // namespace mw
