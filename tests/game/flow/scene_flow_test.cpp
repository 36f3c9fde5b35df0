/*
 * Drives the game's scene changes frame by frame and checks which scene and screens result. The
 * fixture steps an engine at 1/60 s over a temporary save folder, so waits are measured in game
 * time and not on the wall clock. Tests load a scene directly, act on a component in it and step
 * to just before and just after an expected switch. The last test starts the executable twice,
 * where the save folder is what links the runs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow/load_game.h"
#include "game/flow/lobby_controller.h"
#include "game/flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/store/save_system.h"
#include "tests/app/run_helper.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

constexpr int kLoadingScene = 0;
constexpr int kLobbyScene = 1;
constexpr int kLevelScene = 2;

// Stands in for the merge grid: notes which scene was active at each save (the list outlives the lobby).
class FakeGrid : public GridSaver {
public:
    void SavedGrid() override { savedInScenes->push_back(SceneManager::GetActiveScene().buildIndex()); }
    std::vector<int>* savedInScenes = nullptr;
};

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override { engine.AddSystem<SaveSystem>(save.path()); }

    // Takes an absolute game time, not a duration, so callers add the start time they noted. The
    // 1e-6 absorbs rounding: 0.2 s is 12 frames of 1/60 s, and a sum a hair below 0.2 would
    // otherwise cost a 13th frame.
    void RunUntil(double gameSeconds) {
        while (Time::time() < gameSeconds - 1e-6) engine.Frame();
    }
    int SceneIndex() { return engine.activeScene().buildIndex(); }

    LobbyController& LoadLobby() {
        EXPECT_TRUE(engine.LoadSceneNow(kLobbyScene));
        engine.Frame();
        GameObject* holder = engine.activeScene().Find("LobbyController");
        EXPECT_NE(holder, nullptr);
        return *holder->GetComponent<LobbyController>();
    }
    // False covers a screen missing from the canvas as well as a hidden one, and an inactive
    // parent hides it too.
    bool Shown(const char* screen) {
        GameObject* object = engine.activeScene().Find(std::string("Canvas/") + screen);
        return object && object->activeInHierarchy();
    }

    // Declared before the engine so that it is destroyed after it: the engine's SaveSystem was
    // given this path.
    TempFolder save;
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(SceneFlowTest, FirstLaunchGoesToTheLevelAndLaterOnesToTheLobby) {
    ASSERT_TRUE(engine.LoadSceneNow(kLoadingScene));
    engine.Frame();
    EXPECT_EQ(SceneIndex(), kLoadingScene);  // one frame on the loading screen first
    RunUntil(0.2);
    EXPECT_EQ(SceneIndex(), kLevelScene);
    // True means that the first launch has already happened; the default of false proves that the
    // value was stored.
    EXPECT_TRUE(SaveSystem::Load("isFirstLoad", false));

    ASSERT_TRUE(engine.LoadSceneNow(kLoadingScene));
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_EQ(SceneIndex(), kLobbyScene);
}

TEST_F(SceneFlowTest, AnIndexSceneOutsideTheBuildIsReportedAndStaysPut) {
    // Marks the first launch as done, so that the loader goes on to indexScene.
    SaveSystem::Save("isFirstLoad", true);
    Scene& scene = engine.ResetScene("Loading");
    auto* loader = scene.CreateObject("LoadGame")->AddComponent<LoadGame>();
    loader->indexScene = 99;
    LogCapture log;
    for (int i = 0; i < 5; ++i) engine.Frame();
    // Five frames ran but one error is expected: the loader must not report again on later frames.
    EXPECT_EQ(log.Count(LogLevel::Error, "indexScene 99"), 1);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
}

TEST_F(SceneFlowTest, GoHidesTheLobbyShowsTheLoadScreenAndLoadsTheLevelAfterSavingTheGrid) {
    LobbyController& lobby = LoadLobby();
    std::vector<int> gridSaves;
    auto* grid = engine.activeScene().CreateObject("MergeGrid")->AddComponent<FakeGrid>();
    grid->savedInScenes = &gridSaves;
    lobby._gridMonowheels = grid;
    double start = Time::time();
    lobby.GO();
    EXPECT_FALSE(Shown("GameScreen"));
    EXPECT_FALSE(Shown("LoadScreen"));
    EXPECT_TRUE(lobby.effect->gameObject()->activeInHierarchy());
    engine.Frame();
    EXPECT_EQ(lobby.animMonowheel->currentStateName(), "Move");

    // The load screen is due about 1 s after the press and the level between 2.25 and 2.4 s after
    // it, so both are checked shortly before and shortly after.
    RunUntil(start + 0.95);
    EXPECT_FALSE(Shown("LoadScreen"));
    RunUntil(start + 1.05);
    EXPECT_TRUE(Shown("LoadScreen"));
    RunUntil(start + 2.25);
    EXPECT_EQ(SceneIndex(), kLobbyScene);
    EXPECT_TRUE(gridSaves.empty());
    RunUntil(start + 2.4);
    EXPECT_EQ(SceneIndex(), kLevelScene);
    // Braces make a one-element list holding 1, so this asks for exactly one save, made while the
    // lobby was still the active scene.
    EXPECT_EQ(gridSaves, std::vector<int>{kLobbyScene});
}

TEST_F(SceneFlowTest, PressingTwiceLoadsTheLevelOnceWhenTheFirstWaitEnds) {
    LobbyController& lobby = LoadLobby();
    double start = Time::time();
    lobby.GO();
    RunUntil(start + 1.0);
    // A second press that restarted the wait would put the load near 3.3 s and fail the check at
    // 2.4 s; one that began a load of its own would replace the scene before 4.0 s and lose the
    // marker.
    lobby.GO();
    RunUntil(start + 2.4);
    ASSERT_EQ(SceneIndex(), kLevelScene);
    GameObject* marker = engine.activeScene().CreateObject("Marker");
    RunUntil(start + 4.0);
    EXPECT_EQ(engine.activeScene().Find("Marker"), marker);  // no second load replaced the scene
}

TEST_F(SceneFlowTest, GoWithoutAGridOrEffectLogsNothing) {
    LobbyController& lobby = LoadLobby();
    lobby.effect = nullptr;
    lobby.animMonowheel = nullptr;
    LogCapture log;
    lobby.GO();
    RunUntil(Time::time() + 2.4);
    EXPECT_EQ(SceneIndex(), kLevelScene);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SceneFlowTest, EachScenesManagerReplacesTheLastAndSwitchesItsScreens) {
    ASSERT_TRUE(engine.LoadSceneNow(kLevelScene));
    UIManager* level = UIManager::Instance();
    ASSERT_NE(level, nullptr);
    struct Case {
        void (UIManager::*operation)(bool);
        const char* screen;
    };
    for (Case c : {Case{&UIManager::GameScreen, "GameScreen"}, Case{&UIManager::MoneyScreen, "MoneyScreen"},
                   Case{&UIManager::SettingsScreen, "SettingsScreen"}, Case{&UIManager::LoseScreen, "LoseScreen"},
                   Case{&UIManager::WinScreen, "WinScreen"}}) {
        (level->*c.operation)(true);
        EXPECT_TRUE(Shown(c.screen)) << c.screen;
        (level->*c.operation)(false);
        EXPECT_FALSE(Shown(c.screen)) << c.screen;
    }
    level->ShopScreen(true);  // the level has no shop: nothing happens
    level->LoadScreen(true);

    ASSERT_TRUE(engine.LoadSceneNow(kLobbyScene));
    UIManager* lobby = UIManager::Instance();
    ASSERT_NE(lobby, nullptr);
    // The old pointer is compared but not used: its scene has been replaced by now.
    EXPECT_NE(lobby, level);
    lobby->LoadScreen(true);
    EXPECT_TRUE(Shown("LoadScreen"));
    EXPECT_EQ(lobby->ShownScreens(), (std::vector<std::string>{"GameScreen", "LoadScreen"}));
}

// The executable, launched twice on one save folder.
TEST(SceneFlowRun, FirstLaunchPlaysALevelAndTheSecondOpensTheLobby) {
    std::string save = test::MakeTempDir("scene-flow-launch");
    // The order matters: the first run finds no saved flag and leaves the one that sends the
    // second run to the lobby.
    for (int expectedScene : {kLevelScene, kLobbyScene}) {
        test::RunResult run = test::RunGame("--headless --seconds 1 --report - --save-dir " + save);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
        EXPECT_EQ(report["scene"], expectedScene);
        EXPECT_EQ(report["errors"], 0) << run.err;
    }
}

}  // namespace
}  // namespace mw
