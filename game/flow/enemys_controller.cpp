/*
 * Keeps the kill count current and redraws its label after each change. Once the count reaches the
 * target, every further kill asks LevelGoals to judge all goals together.
 */
#include "game/flow/enemys_controller.h"

#include "game/flow/counter_text.h"
#include "game/flow/level_goals.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(EnemysController);

void EnemysController::SetEnemys(const SO_LevelSettings* levelSettings) {
    // Null settings keep the target already held by the component.
    if (levelSettings) targetEnemys = levelSettings->enemyCount;
    Counter();
}

void EnemysController::EnemyDie() {
    // Count first: CheckGoals reads ammountEnemys itself, so with a target of 10 the tenth kill
    // must already be included.
    ++ammountEnemys;
    if (ammountEnemys >= targetEnemys && LevelGoals::Instance()) LevelGoals::Instance()->CheckGoals();
    Counter();
}

void EnemysController::Counter() {
    if (textCounter) textCounter->SetText(CounterText(ammountEnemys, targetEnemys));
}

void EnemysController::AddEnemy() {
    ++maxEnemys;
    Counter();
}

}  // namespace mw
