/*
 * Drives the level controller inside the real level scene: which layout a saved index picks, how
 * the first win or loss settles the level, what gets saved and when the result screen appears.
 * Tests store their values before LoadLevel, because the layout is chosen during the load. They
 * then call the controller directly and step frames, since scene changes and the result screen
 * arrive only as frames run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/flow/level_controller.h"
#include "tests/game/flow/level_scene_fixture.h"
#include "platform/core/scene.h"

namespace mw {
namespace {

using ::testing::ElementsAre;

// Indices run from 0 to 9. After 9 the sequence goes back to 5, so it continues 5, 6, 7, 8, 9, 5
// and never returns to the first five.
TEST(NextIndex, PlaysTenLevelsThenRepeatsTheLastFive) {
    struct Case {
        int from, to;
    };
    for (Case c : {Case{0, 1}, Case{4, 5}, Case{8, 9}, Case{9, 5}, Case{5, 6}})
        EXPECT_EQ(LevelController::NextIndex(c.from), c.to) << "from " << c.from;
}

using LevelFlow = LevelSceneFixture;

TEST_F(LevelFlow, FreshInstallPlaysTheSceneStartingLevel) {
    LevelController& level = LoadLevel();
    EXPECT_EQ(level.lvlNumber, 1);
    EXPECT_EQ(level.indexLvl, 0);
    ASSERT_NE(level._levelSpawner->GetLevel(), nullptr);
    // Layout names count from one, so index 0 is "Level1".
    EXPECT_EQ(level._levelSpawner->GetLevel()->gameObject()->name(), "Level1");
    EXPECT_EQ(level._gatesController->points.size(), level._levelSpawner->GetLevel()->GetPoints().size());
    EXPECT_EQ(level._enemysController->targetEnemys, 5);
    EXPECT_EQ(level.verdict(), "none");
}

// The level number and the layout index are stored apart: 17 is simply reported, while index 9
// picks "Level10" with its 18 enemies, two towers and one boss.
TEST_F(LevelFlow, SavedIndexChoosesTheLayoutAndItsGoals) {
    SaveSystem::Save("lvlNumber", 17);
    SaveSystem::Save("indexLvl", 9);
    LevelController& level = LoadLevel();
    EXPECT_EQ(level.GetLevelNumber(), 17);
    EXPECT_EQ(level._levelSpawner->GetLevel()->gameObject()->name(), "Level10");
    EXPECT_EQ(level._enemysController->targetEnemys, 18);
    EXPECT_EQ(level._levelGoals->maxTower, 2);
    EXPECT_EQ(level._levelGoals->maxBosses, 1);
    EXPECT_EQ(level._levelGoals->textCounters[LevelGoals::kTowers]->text, "0/2");
}

TEST_F(LevelFlow, DamagedSavedIndexFallsBackToTheFirstLevel) {
    // 42 lies outside the ten layouts.
    SaveSystem::Save("indexLvl", 42);
    LevelController& level = LoadLevel();
    ASSERT_NE(level._levelSpawner->GetLevel(), nullptr);
    EXPECT_EQ(level._levelSpawner->GetLevel()->gameObject()->name(), "Level1");
}

// The number grows by one without wrapping, 9 to 10, while the index wraps from 9 to 5.
TEST_F(LevelFlow, NextLevelSavesBothKeysAndLoadsTheLobby) {
    SaveSystem::Save("lvlNumber", 9);
    SaveSystem::Save("indexLvl", 9);
    LevelController& level = LoadLevel();
    level.LevelCompleted();
    level.NextLevel();
    EXPECT_EQ(SaveSystem::Load("lvlNumber", 0), 10);
    EXPECT_EQ(SaveSystem::Load("indexLvl", 0), 5);
    // Both keys are already stored before this frame; the scene change is checked only after it.
    engine.Frame();
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
}

TEST_F(LevelFlow, RestartAfterALossChangesNoSavedValue) {
    LevelController& level = LoadLevel();
    level.LevelFailed();
    level.RestartLevel();
    engine.Frame();
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    // Has() tells a missing key from one that holds a default value, which Load() with a fallback
    // could not.
    EXPECT_FALSE(SaveSystem::Store().Has("lvlNumber"));
    EXPECT_FALSE(SaveSystem::Store().Has("indexLvl"));
    EXPECT_FALSE(SaveSystem::Store().Has("roadMapIndex"));
}

// Listeners, the analytics file, the result screen and the road map must all agree that the first
// verdict counted, and counted once, although three are given.
TEST_F(LevelFlow, FirstVerdictWinsAndIsReportedOnce) {
    LevelController& level = LoadLevel();
    int completed = 0, failed = 0;
    level.OnLevelCompleted.Add([&] {
        ++completed;
        EXPECT_FALSE(level.isLevelEnd);  // listeners run while the level is undecided
    });
    level.OnLevelFailed.Add([&] { ++failed; });
    engine.Frame();
    level.LevelCompleted();
    level.LevelFailed();
    level.LevelCompleted();
    RunSeconds(3.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(level.verdict(), "completed");
    EXPECT_THAT(Shown(), ElementsAre("WinScreen"));
    // The keys stand in alphabetical order because the JSON library sorts them when it writes an
    // object.
    EXPECT_THAT(AnalyticsEvents(), ElementsAre(R"({"event":"level_start","level":1})",
                                               R"({"completed":true,"event":"level_finish","level":1,"score":0})"));
    EXPECT_EQ(SaveSystem::Load("roadMapIndex", -1), 1);  // one road-map step
}

TEST_F(LevelFlow, LossShowsTheLoseScreenAndLeavesTheRoadMap) {
    LevelController& level = LoadLevel();
    level.LevelFailed();
    level.LevelCompleted();
    RunSeconds(3.0);
    EXPECT_EQ(level.verdict(), "failed");
    EXPECT_THAT(Shown(), ElementsAre("LoseScreen"));
    EXPECT_FALSE(SaveSystem::Store().Has("roadMapIndex"));
}

// The two runs bracket the delay: 2.4 s is 144 frames and shows nothing, 2.6 s is 156 frames and
// is past the 150 that make 2.5 s.
TEST_F(LevelFlow, ResultScreenWaitsTwoAndAHalfSecondsOfGameTime) {
    LevelController& level = LoadLevel();
    level.LevelCompleted();
    EXPECT_THAT(Shown(), ElementsAre());  // game and money screens hidden at once
    RunSeconds(2.4);
    EXPECT_THAT(Shown(), ElementsAre());
    RunSeconds(0.2);
    EXPECT_THAT(Shown(), ElementsAre("WinScreen"));
}

TEST_F(LevelFlow, PauseDuringTheWaitStretchesItByTheSlowMotionFactor) {
    LevelController& level = LoadLevel();
    float slowScale = level._slowMotionController->enterSlowAnimation->targetValue;
    // Keeps the 3 s check below meaningful: the first second adds at most 1 s of game time and the
    // next two less than 1 s together, so the total stays under 2.5 s.
    ASSERT_LT(slowScale, 0.5f);
    level.LevelCompleted();
    level.LevelPause(true);
    EXPECT_THAT(Shown(), ElementsAre("SettingsScreen"));
    RunSeconds(1.0);
    EXPECT_NEAR(Time::timeScale(), slowScale, 1e-4);
    RunSeconds(2.0);  // 3 s of real time, well under 2.5 s of game time
    EXPECT_THAT(Shown(), ElementsAre("SettingsScreen"));
    // At the slow rate this many real seconds make 2.5 s of game time on their own, so the wait is
    // over whatever passed before. A factor of 0.1 would need 25 s.
    RunSeconds(2.5 / slowScale);
    EXPECT_THAT(Shown(), ElementsAre("SettingsScreen", "WinScreen"));
    level.LevelPause(false);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_THAT(Shown(), ElementsAre("WinScreen"));
}

TEST_F(LevelFlow, DestroyedListenerIsNeverCalled) {
    LevelController& level = LoadLevel();
    GameObject* enemy = GameObject::Create("Enemy");
    int reactions = 0;
    // The second argument ties the listener to the enemy object; once that object is gone, the
    // event must skip it.
    level.OnLevelFailed.Add([&] { ++reactions; }, enemy);
    Object::Destroy(enemy);
    // Destroy only marks the object; this frame carries the destruction out before the event
    // fires.
    engine.Frame();
    level.LevelFailed();
    EXPECT_EQ(reactions, 0);
}

}  // namespace
}  // namespace mw
