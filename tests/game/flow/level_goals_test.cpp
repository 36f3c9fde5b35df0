/*
 * Checks how kills, towers and bosses add up to a completed level. The fixture builds a
 * controller, the two counting components and their widgets by hand, without a layout. Setup hands
 * one settings object to both components; kills then go to EnemysController, towers and bosses to
 * LevelGoals, and the tests read the verdict, texts and marks that result. Setup must run before
 * anything is counted.
 */
#include <gtest/gtest.h>

#include "game/flow/enemys_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_goals.h"
#include "platform/core/engine.h"
#include "platform/store/save_system.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

// A level controller without a layout, the two counters and their widgets, built in code.
class Goals : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<SaveSystem>(save.path());
        engine.ResetScene("Goals");
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        GameObject* counters = GameObject::Create("Counters");
        enemies = counters->AddComponent<EnemysController>();
        goals = counters->AddComponent<LevelGoals>();
        // Builds slots 0, 1 and 2 for enemies, towers and bosses. Each widget starts hidden with a
        // visible text and a hidden mark inside, so a widget seen active later was switched on by
        // SetGoals.
        for (int i = 0; i < 3; ++i) {
            GameObject* widget = Widget("Counter" + std::to_string(i), false);
            goals->textCounters.push_back(
                Widget("Text" + std::to_string(i), true, widget)->AddComponent<TextLabel>());
            goals->goalsArrows.push_back(Widget("Done" + std::to_string(i), false, widget));
        }
        goals->enemyCounter = goals->textCounters[0]->transform()->parent()->gameObject();
        goals->towerCounter = goals->textCounters[1]->transform()->parent()->gameObject();
        goals->bossCounter = goals->textCounters[2]->transform()->parent()->gameObject();
        // Both components hold the same enemy label, so a kill counted by one shows in the text
        // the tests read through the other.
        enemies->textCounter = goals->textCounters[0];
    }

    GameObject* Widget(const std::string& name, bool active, GameObject* parent = nullptr) {
        GameObject* widget = engine.activeScene().CreateObject(name, parent ? parent->transform() : nullptr);
        widget->SetActive(active);
        return widget;
    }

    // Passes the address of the settings member, not of a local, so the pointer stays valid for
    // the whole test.
    void Setup(int enemyCount, int towersCount, int bossCount) {
        settings.enemyCount = enemyCount;
        settings.towersCount = towersCount;
        settings.bossCount = bossCount;
        goals->SetGoals(&settings);
        enemies->SetEnemys(&settings);
    }

    void Kill(int count) {
        for (int i = 0; i < count; ++i) enemies->EnemyDie();
    }

    const std::string& Text(int goal) const { return goals->textCounters[goal]->text; }
    // activeSelf ignores the parents, so a mark can read as set although its widget is hidden, as
    // for the unused goals in the first test.
    bool Marked(int goal) const { return goals->goalsArrows[goal]->activeSelf(); }
    bool Widgets(int goal) const { return goals->textCounters[goal]->transform()->parent()->gameObject()->activeSelf(); }

    TempFolder save;
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    SO_LevelSettings settings;
    LevelController* level = nullptr;
    EnemysController* enemies = nullptr;
    LevelGoals* goals = nullptr;
};

// Goals with a target of zero count as met, but their marks too appear only when the tenth kill
// triggers the check.
TEST_F(Goals, TenEnemiesCompleteOnTheTenthKillWithEveryMarkSet) {
    Setup(10, 0, 0);
    EXPECT_TRUE(Widgets(LevelGoals::kEnemies));
    EXPECT_FALSE(Widgets(LevelGoals::kTowers));
    EXPECT_FALSE(Widgets(LevelGoals::kBosses));
    Kill(9);
    EXPECT_EQ(level->verdict(), "none");
    EXPECT_EQ(Text(LevelGoals::kEnemies), "9/10");
    EXPECT_FALSE(Marked(LevelGoals::kTowers));  // nothing evaluates before the target is reached
    Kill(1);
    EXPECT_EQ(level->verdict(), "completed");
    EXPECT_TRUE(Marked(LevelGoals::kEnemies));
    EXPECT_TRUE(Marked(LevelGoals::kTowers));
    EXPECT_TRUE(Marked(LevelGoals::kBosses));
    // The label is switched off on completion, yet its text still moves on to "10/10".
    EXPECT_FALSE(goals->textCounters[LevelGoals::kEnemies]->gameObject()->activeSelf());
    EXPECT_EQ(Text(LevelGoals::kEnemies), "10/10");
}

// A goal met early is marked at once but does not end the level: the boss counts first, and the
// verdict waits for the fifth kill.
TEST_F(Goals, BossFirstIsMarkedButTheFifthKillCompletes) {
    Setup(5, 0, 1);
    goals->AddBoss();
    EXPECT_EQ(Text(LevelGoals::kBosses), "1/1");
    EXPECT_TRUE(Marked(LevelGoals::kBosses));
    EXPECT_FALSE(Marked(LevelGoals::kEnemies));
    EXPECT_EQ(level->verdict(), "none");
    Kill(4);
    EXPECT_EQ(level->verdict(), "none");
    Kill(1);
    EXPECT_EQ(level->verdict(), "completed");
}

// With no enemy target the level can complete from AddTower alone, without a kill.
TEST_F(Goals, SecondTowerCompletesATowerLevel) {
    Setup(0, 2, 0);
    EXPECT_TRUE(Widgets(LevelGoals::kTowers));
    EXPECT_FALSE(Widgets(LevelGoals::kEnemies));
    goals->AddTower();
    EXPECT_EQ(Text(LevelGoals::kTowers), "1/2");
    EXPECT_EQ(level->verdict(), "none");
    goals->AddTower();
    EXPECT_EQ(level->verdict(), "completed");
}

TEST_F(Goals, LevelWithoutTargetsIsNeverCompletedByGoals) {
    Setup(0, 0, 0);
    // Half a second of frames shows that updates alone do not complete a level whose targets are
    // all zero; the counts that follow must not do so either.
    for (int i = 0; i < 30; ++i) engine.Frame();
    Kill(3);
    goals->AddTower();
    goals->AddBoss();
    EXPECT_EQ(level->verdict(), "none");
    EXPECT_EQ(Text(LevelGoals::kEnemies), "3/0");
}

// The second of the five kills completes the level. The later three still change the text but must
// not call the listener again.
TEST_F(Goals, CountersKeepCountingPastTheTargetAndAfterTheEnd) {
    Setup(2, 0, 0);
    int completions = 0;
    level->OnLevelCompleted.Add([&] { ++completions; });
    Kill(5);
    EXPECT_EQ(Text(LevelGoals::kEnemies), "5/2");
    EXPECT_EQ(completions, 1);
}

// EnemyDie checks for completion before it writes the label, so a listener on the third kill still
// reads "2/3". Code that shows the count at that moment must allow for this.
TEST_F(Goals, CompletingKillIsShownAfterTheCompletionBegan) {
    Setup(3, 0, 0);
    std::string textAtCompletion;
    level->OnLevelCompleted.Add([&] { textAtCompletion = Text(LevelGoals::kEnemies); });
    Kill(3);
    EXPECT_EQ(textAtCompletion, "2/3");
    EXPECT_EQ(Text(LevelGoals::kEnemies), "3/3");
}

TEST_F(Goals, AppearingEnemiesGrowTheMaximum) {
    Setup(2, 0, 0);
    EXPECT_FALSE(enemies->GetMaxValue());
    enemies->AddEnemy();
    enemies->AddEnemy();
    // Two appearances against a target of 2 turn GetMaxValue true; GetStatus stays false because
    // no kill was counted.
    EXPECT_TRUE(enemies->GetMaxValue());
    EXPECT_FALSE(enemies->GetStatus());
}

}  // namespace
}  // namespace mw
