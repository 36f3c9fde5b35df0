#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_services.h"
#include "common/grid_monowheel_type.h"
#include "game/economy/money_wallet.h"
#include "game/economy/monowheel_skins.h"
#include "game/grid/grid_monowheel.h"
#include "game/grid/grid_monowheels.h"
#include "platform/audio/audio_system.h"
#include "platform/core/console.h"
#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/services/haptics.h"
#include "platform/store/save_system.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/store/temp_folder.h"
#include "tests/support/sound_counts.h"

namespace mw {

// Writes the scene to dir/fileName and loads it into a fresh scene of the given name.
inline void LoadSceneFile(Engine& engine, const std::string& dir, const std::string& fileName,
                          const nlohmann::json& scene, const std::string& sceneName) {
    std::string path = (std::filesystem::path(dir) / fileName).string();
    std::ofstream(path) << scene.dump();
    engine.ResetScene(sceneName);
    DataLoader::LoadScene(engine.activeScene(), engine.resources(), path);
}

// The loader's refusal of the scene written to dir/fileName; empty when it loaded.
inline std::string RefusalOf(Engine& engine, const std::string& dir, const std::string& fileName,
                             const nlohmann::json& scene) {
    try {
        LoadSceneFile(engine, dir, fileName, scene, "Check");
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

// The lobby as the game runs it (input, widgets, the 3D picker, sound, a fresh save folder),
// played with the finger: touches at the pixels where a player sees things.
class LobbyFixture : public ::testing::Test {
protected:
    static constexpr int kLobbyScene = 1;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void SetUp() override {
        LaunchOptions options;
        options.headless = true;
        options.saveDir = save.path().string();
        ASSERT_TRUE(GameServices::Install(engine, options));
    }

    // Stores a unit of that level on the platform, as an earlier run would have.
    static void StoreUnit(int platform, int level) {
        SaveSystem::Save("_monowheelType" + std::to_string(platform), static_cast<GridMonowheelType>(level));
    }
    static int StoredUnit(int platform) {
        return static_cast<int>(SaveSystem::Load("_monowheelType" + std::to_string(platform), GridMonowheelType::Null));
    }
    static void SkipTutorial() { SaveSystem::Save("isCompletedTutorial", true); }

    void LoadLobby() {
        ASSERT_TRUE(engine.LoadSceneNow(kLobbyScene));
        engine.Frame();
        grid = engine.activeScene().FindObjectOfType<GridMonowheels>();
        ASSERT_NE(grid, nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
    CommandResult Exec(const std::string& command) {
        CommandResult result = Console::Get().Execute(command);
        EXPECT_TRUE(result.ok) << command << ": " << result.message;
        return result;
    }

    GridPlatform& Platform(int number) const {
        GridPlatform* platform = grid->FindPlatform(number);
        EXPECT_NE(platform, nullptr) << number;
        return *platform;
    }
    int Level(int number) const { return static_cast<int>(Platform(number).Type()); }
    // Units on the grid, the ones being removed this frame left out.
    int UnitCount(int level) const {
        int count = 0;
        for (GridMonowheel* unit : engine.activeScene().FindObjectsOfType<GridMonowheel>())
            if (!unit->gameObject()->isDestroying() && static_cast<int>(unit->Type()) == level) ++count;
        return count;
    }

    Vector2 OnScreen(Vector3 world) const {
        Vector3 screen = Camera::main()->WorldToScreenPoint(world);
        return Vector2(screen.x, screen.y);
    }
    // Where the unit standing on the platform shows.
    Vector2 PlatformPixel(int number) const {
        return OnScreen(Platform(number).PointSpawn()->position() + Vector3(0.0f, 0.4f, 0.0f));
    }
    Vector2 WidgetPixel(const std::string& name) const {
        for (const UiSystem::WidgetInfo& widget : UiSystem::Get().VisibleWidgets())
            if (widget.name == name) return widget.rect.center();
        ADD_FAILURE() << "no widget " << name << " on screen";
        return {};
    }

    // Puts the finger on the platform's unit, as a player picks it up.
    void PickUp(int number) {
        GridMonowheel* unit = Platform(number).Monowheel();
        ASSERT_NE(unit, nullptr) << "no unit on platform " << number;
        Vector3 screen = Camera::main()->WorldToScreenPoint(unit->transform()->position());
        TouchDown(PlatformPixel(number));
        grabOffset = finger - Vector2(screen.x, screen.y);
        grabDepth = screen.z;
    }
    // Where the finger goes for the picked unit to stand over the point: the unit keeps its
    // distance from the camera while it is dragged, and its height.
    Vector2 FingerFor(Vector3 target) const {
        Camera* camera = Camera::main();
        Vector3 eye = camera->transform()->position();
        Vector3 forward = camera->transform()->forward();
        float y = eye.y + (grabDepth - (target.x - eye.x) * forward.x - (target.z - eye.z) * forward.z) / forward.y;
        Vector3 screen = camera->WorldToScreenPoint(Vector3(target.x, y, target.z));
        return Vector2(screen.x, screen.y) + grabOffset;
    }
    Vector2 FingerOverPlatform(int number) const { return FingerFor(Platform(number).PointSpawn()->position()); }
    Vector2 FingerOverField() const {
        return FingerFor(engine.activeScene().Find("LobbyMonowheel")->transform()->position());
    }
    // Clears the scene first: leaving the lobby stores its grid, over values a test stores next.
    void LeaveLobby() { engine.ResetScene("Empty"); }

    void TouchDown(Vector2 at) {
        Exec(Touch("down", at));
        finger = at;
        Frames(1);
    }
    // Moves the held finger in even steps, a frame each.
    void DragTo(Vector2 to, int steps = 12) {
        Vector2 from = finger;
        for (int i = 1; i <= steps; ++i) {
            Exec(Touch("move", from + (to - from) * (static_cast<float>(i) / steps)));
            Frames(1);
        }
        finger = to;
    }
    void TouchUp() {
        Exec("touch up");
        Frames(1);
    }
    void Tap(Vector2 at) {
        TouchDown(at);
        TouchUp();
    }
    void TapBuy() { Tap(WidgetPixel("BuyButton")); }

    int Money() const { return MoneyWallet::Instance()->Money(); }
    int Skin() const { return engine.activeScene().FindObjectOfType<MonowheelSkins>()->GetIndexSkin(); }
    int Played(const std::string& clip) const { return test::PlayedCount(*engine.FindSystem<AudioSystem>(), clip); }
    static int HeavyPulses() { return Haptics::count(HapticStyle::Heavy); }

    TempFolder save;
    mutable Engine engine{EngineConfig{kFrameSeconds, false, 0, MW_TEST_ASSET_DIR}};
    GridMonowheels* grid = nullptr;
    Vector2 finger;
    Vector2 grabOffset;
    float grabDepth = 0.0f;

private:
    static std::string Touch(const char* phase, Vector2 at) {
        return std::string("touch ") + phase + " " + std::to_string(at.x) + " " + std::to_string(at.y);
    }
};

}  // namespace mw
