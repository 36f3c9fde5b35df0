/*
 * Tracks towers and bosses itself and reads enemy kills from EnemysController. SetGoals supplies
 * the targets; each tower or boss then raises its count, redraws the label and runs CheckGoals,
 * which also runs when enough enemies have died. When all three goals are met, it calls
 * LevelCompleted on the level controller.
 */
#include "game/flow/level_goals.h"

#include "game/flow/counter_text.h"
#include "game/flow/enemys_controller.h"
#include "game/flow/level_controller.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(LevelGoals);

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
T* Entry(const std::vector<Ref<T>>& list, int index) {
    // Only the upper end is checked, so index must not be negative; a list that is too short gives
    // null, which callers skip.
    return index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

void LevelGoals::SetGoals(const SO_LevelSettings* levelSettings) {
    if (!levelSettings) return;
    // Counters are only switched on here: a goal with target 0 leaves its widget as it was.
    if (levelSettings->enemyCount > 0) Show(enemyCounter, true);
    if (levelSettings->towersCount > 0) Show(towerCounter, true);
    if (levelSettings->bossCount > 0) Show(bossCounter, true);
    // Targets must be stored before ShowCount, which writes them into labels such as "0/3".
    maxTower = levelSettings->towersCount;
    maxBosses = levelSettings->bossCount;
    ShowCount(kTowers, towerAmmount, maxTower);
    ShowCount(kBosses, bosses, maxBosses);
}

void LevelGoals::AddTower() {
    ++towerAmmount;
    ShowCount(kTowers, towerAmmount, maxTower);
    CheckGoals();
}

void LevelGoals::AddBoss() {
    ++bosses;
    ShowCount(kBosses, bosses, maxBosses);
    CheckGoals();
}

void LevelGoals::ShowCount(int goal, int count, int target) {
    if (TextLabel* label = Entry(textCounters, goal)) label->SetText(CounterText(count, target));
}

void LevelGoals::MarkDone(int goal, bool& flag) {
    // Hides the label's whole object, so the done mark takes the place of the count.
    if (TextLabel* label = Entry(textCounters, goal)) label->gameObject()->SetActive(false);
    Show(Entry(goalsArrows, goal), true);
    flag = true;
}

void LevelGoals::CheckGoals() {
    // Without an enemy controller the enemy flag stays unset, and the goals alone cannot win the
    // level.
    EnemysController* enemies = EnemysController::Instance();
    if (enemies && enemies->ammountEnemys >= enemies->targetEnemys) MarkDone(kEnemies, isCompletedGoalEnemys);
    // A target of 0 is met at once: with 10 enemies, 2 towers and 0 bosses, the first check
    // already marks bosses done, and the win waits for the other two.
    if (towerAmmount >= maxTower) MarkDone(kTowers, isCompletedTowers);
    if (bosses >= maxBosses) MarkDone(kBosses, isCompletedBosses);
    // A level without targets is won only by its end trigger, never by its goals.
    bool hasGoals = (enemies && enemies->targetEnemys > 0) || maxTower > 0 || maxBosses > 0;
    // Later checks can get here again after the win; LevelCompleted then returns at once.
    if (hasGoals && isCompletedGoalEnemys && isCompletedTowers && isCompletedBosses && LevelController::Instance())
        LevelController::Instance()->LevelCompleted();
}

}  // namespace mw
