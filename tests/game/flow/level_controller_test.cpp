#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "game/flow/level_controller.h"
#include "tests/game/flow/level_scene_fixture.h"
#include "platform/core/console.h"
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

class LevelFlow : public LevelSceneFixture {
protected:
    // A key pressed for a frame, then a second of frames.
    void TapKey(const char* key) {
        Console::Get().Execute(std::string("key down ") + key);
        engine.Frame();
        Console::Get().Execute(std::string("key up ") + key);
        RunSeconds(1.0);
    }
};

TEST_F(LevelFlow, FreshInstallPlaysTheSceneStartingLevel) {
    LevelController& level = LoadLevel();
    EXPECT_EQ(level.lvlNumber, 1);
    EXPECT_EQ(level.indexLvl, 0);
    ASSERT_NE(level._levelSpawner->GetLevel(), nullptr);
    EXPECT_EQ(level._levelSpawner->GetLevel()->gameObject()->name(), "Level1");
    EXPECT_EQ(level._gatesController->pointsGates.size(), level._levelSpawner->GetLevel()->GetPoints().size());
    EXPECT_EQ(level._enemysController->targetEnemys, 5);
    EXPECT_EQ(level.verdict(), "none");
}

TEST_F(LevelFlow, SavedIndexChoosesTheLayoutAndItsGoals) {
    SaveSystem::Save("lvlNumber", 17);
    SaveSystem::Save("indexLvl", 9);
    LevelController& level = LoadLevel();
    EXPECT_EQ(level.GetLevelNumber(), 17);
    EXPECT_EQ(level._levelSpawner->GetLevel()->gameObject()->name(), "Level10");
    EXPECT_EQ(level._enemysController->targetEnemys, 20);
    EXPECT_EQ(level._levelGoals->maxTower, 4);
    EXPECT_EQ(level._levelGoals->maxBosses, 2);
    EXPECT_EQ(level._levelGoals->textCounters[LevelGoals::kTowers]->text, "0/4");
}

// Damaged or hand-edited values: brought into range on load, and the next level follows from
// the value played, never from the stored one; the level number stops at the top of int.
TEST_F(LevelFlow, OutOfRangeSavedLevelIsClampedOnLoadAndTheNumberSaturates) {
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    struct Case {
        int storedNumber, storedIndex;
        int playedNumber, playedIndex;
        const char* layout;
        int nextNumber, nextIndex;
    };
    for (Case c : {Case{3, -1, 3, 0, "Level1", 4, 1}, Case{3, 10, 3, 9, "Level10", 4, 5},
                   Case{kMaxInt, kMaxInt, kMaxInt, 9, "Level10", kMaxInt, 5},
                   Case{-7, std::numeric_limits<int>::min(), 0, 0, "Level1", 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.storedNumber << ", " << c.storedIndex);
        SaveSystem::Save("lvlNumber", c.storedNumber);
        SaveSystem::Save("indexLvl", c.storedIndex);
        LevelController& level = LoadLevel();
        EXPECT_EQ(level.lvlNumber, c.playedNumber);
        EXPECT_EQ(level.indexLvl, c.playedIndex);
        EXPECT_EQ(level._levelSpawner->GetLevel()->gameObject()->name(), c.layout);
        level.LevelCompleted();
        level.NextLevel();
        EXPECT_EQ(SaveSystem::Load("lvlNumber", 0), c.nextNumber);
        EXPECT_EQ(SaveSystem::Load("indexLvl", 0), c.nextIndex);
        engine.Frame();
    }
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

// Win and quit before the next-level button, five times: the stored level moved on with the road
// map every time, so the marker of the level to play always shows its number.
TEST_F(LevelFlow, WinningAndQuittingKeepsTheLevelAndTheRoadMapInStep) {
    for (int round = 1; round <= 5; ++round) {
        LevelController& level = LoadLevel();
        EXPECT_EQ(level.lvlNumber, round);
        EXPECT_EQ(level.indexLvl, round - 1);
        level.LevelCompleted();
        RunSeconds(0.5);  // quit before the win screen
        int position = SaveSystem::Load("roadMapIndex", -1);
        std::vector<int> labels = SaveSystem::Load("lvlsNumbers", std::vector<int>{});
        ASSERT_EQ(labels.size(), 5u);
        ASSERT_TRUE(position >= 0 && position < 5);
        EXPECT_EQ(labels[position], SaveSystem::Load("lvlNumber", 0)) << "round " << round;
        EXPECT_EQ(SaveSystem::Load("indexLvl", -1), round);
    }
    EXPECT_THAT(SaveSystem::Load("lvlsNumbers", std::vector<int>{}), ElementsAre(6, 7, 8, 9, 10));
    EXPECT_EQ(LoadLevel().lvlNumber, 6);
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

TEST_F(LevelFlow, FirstVerdictWinsAndIsReportedOnce) {
    LevelController& level = LoadLevel();
    int completed = 0, failed = 0;
    level.OnLevelCompleted.Add([&] { ++completed; });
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
    EXPECT_THAT(AnalyticsEvents(), ElementsAre(R"({"event":"level_start","level":1})",
                                               R"({"completed":true,"event":"level_finish","level":1,"score":0})"));
    EXPECT_EQ(SaveSystem::Load("roadMapIndex", -1), 1);  // one road-map step
}

// A listener of one verdict's event that calls the other verdict (an enemy that dies of the
// rider's fall, a rider that dies on the win) finds the level already decided.
TEST_F(LevelFlow, VerdictListenerCallingTheOtherVerdictGetsNoSecondVerdict) {
    for (bool winFirst : {true, false}) {
        SCOPED_TRACE(winFirst ? "win, listener loses" : "loss, listener wins");
        LevelController& level = LoadLevel();
        int events = 0;
        level.OnLevelCompleted.Add([&] {
            ++events;
            level.LevelFailed();
        });
        level.OnLevelFailed.Add([&] {
            ++events;
            level.LevelCompleted();
        });
        if (winFirst)
            level.LevelCompleted();
        else
            level.LevelFailed();
        RunSeconds(3.0);
        EXPECT_EQ(events, 1);
        EXPECT_EQ(level.verdict(), winFirst ? "completed" : "failed");
        EXPECT_THAT(Shown(), ElementsAre(winFirst ? "WinScreen" : "LoseScreen"));
        EXPECT_EQ(AnalyticsEvents().size(), 2u);  // one start, one finish
        std::filesystem::remove(save.path() / Analytics::fileName);
    }
}

// Pause, win, next level: the lobby and the level after it run at normal speed.
TEST_F(LevelFlow, LeavingTheLevelWhileSlowedRestoresNormalSpeed) {
    LevelController& level = LoadLevel();
    level.LevelPause(true);
    level.LevelCompleted();
    RunSeconds(1.0);
    ASSERT_LT(Time::timeScale(), 0.5f);
    level.NextLevel();
    engine.Frame();
    ASSERT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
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

// On a keyboard Escape or P pauses and resumes, each key either way.
TEST_F(LevelFlow, EscapeOrPPausesAndResumes) {
    LoadLevel();
    struct Case {
        const char *pause, *resume;
    };
    for (Case c : {Case{"Escape", "Escape"}, Case{"P", "Escape"}, Case{"Escape", "P"}}) {
        TapKey(c.pause);
        EXPECT_THAT(Shown(), ElementsAre("GameScreen", "MoneyScreen", "SettingsScreen")) << c.pause;
        EXPECT_LT(Time::timeScale(), 0.5f);
        TapKey(c.resume);
        EXPECT_THAT(Shown(), ElementsAre("GameScreen", "MoneyScreen")) << c.resume;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
}

// The result card stays alone: the keys open no pause card over it, but still close one opened before.
TEST_F(LevelFlow, ThePauseKeysOnlyResumeOnceTheLevelIsDecided) {
    LevelController& level = LoadLevel();
    level.LevelFailed();
    RunSeconds(2.6);
    for (const char* key : {"Escape", "P"}) {
        TapKey(key);
        EXPECT_THAT(Shown(), ElementsAre("LoseScreen")) << key;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << key;
    }

    LevelController& next = LoadLevel();
    TapKey("Escape");
    next.LevelFailed();  // the rider dies in the slowed game behind the pause card
    TapKey("P");
    EXPECT_THAT(Shown(), ElementsAre()) << "resumed; the lose card follows";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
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
