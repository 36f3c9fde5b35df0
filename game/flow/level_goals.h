/*
 * Holds targets, counts and done flags for the three goals, plus the widgets that show them.
 * Widgets are found by goal number in parallel lists, so list order in the scene data matters.
 * Enemy counts live in EnemysController, whose label is separate.
 */
#pragma once
#include <vector>

#include "game/flow/so_level_settings.h"
#include "platform/core/component.h"
#include "platform/ui/text_label.h"

namespace mw {

// The level's three goals (enemies, towers, bosses); completes the level when all are met.
class LevelGoals : public Component {
    MW_TYPE(LevelGoals)
public:
    // Positions in goalsArrows and textCounters; changing them means reordering both lists.
    static constexpr int kEnemies = 0, kTowers = 1, kBosses = 2;
    static LevelGoals* Instance() { return instance_; }

    Ref<GameObject> enemyCounter, towerCounter, bossCounter;  // counter widgets, hidden until asked for
    std::vector<Ref<GameObject>> goalsArrows;                  // "done" marks, by goal
    std::vector<Ref<TextLabel>> textCounters;                  // counter labels, by goal
    // Compared with maxTower by >=, so extra towers do no harm.
    int towerAmmount = 0;
    int maxTower = 0;
    int bossAmmount = 0;
    int maxBosses = 0;
    int bosses = 0;
    // The done flags are only ever raised, never lowered again.
    bool isCompletedGoalEnemys = false;
    bool isCompletedTowers = false;
    bool isCompletedBosses = false;

    void Awake() override { instance_ = this; }
    // Null settings change nothing, not even the labels.
    void SetGoals(const SO_LevelSettings* levelSettings);
    void AddTower();
    void AddBoss();
    void CheckGoals();

    template <class R>
    static void Reflect(R& r) {
        r.Field("enemyCounter", &LevelGoals::enemyCounter)
            .Field("towerCounter", &LevelGoals::towerCounter)
            .Field("bossCounter", &LevelGoals::bossCounter)
            .Field("goalsArrows", &LevelGoals::goalsArrows)
            .Field("textCounters", &LevelGoals::textCounters)
            .Method("AddTower", &LevelGoals::AddTower)
            .Method("AddBoss", &LevelGoals::AddBoss);
    }

private:
    // flag is the matching isCompleted member, passed by reference and set true; repeating the
    // call has no further effect.
    void MarkDone(int goal, bool& flag);
    void ShowCount(int goal, int count, int target);

    static inline Ref<LevelGoals> instance_;
};

}  // namespace mw
