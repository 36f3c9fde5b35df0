/*
 * Holds the enemy target and two running counts, kills and appearances, behind a single shared
 * instance. The level controller sets the target through SetEnemys, kills arrive through EnemyDie,
 * and LevelGoals reads the public counts to decide the enemy goal.
 */
#pragma once
#include "game/flow/so_level_settings.h"
#include "platform/core/component.h"
#include "platform/ui/text_label.h"

namespace mw {

// Counts the enemies killed in the level against the level's enemy goal.
class EnemysController : public Component {
    MW_TYPE(EnemysController)
public:
    static EnemysController* Instance() { return instance_; }

    Ref<TextLabel> textCounter;
    int targetEnemys = 0;
    int ammountEnemys = 0;
    int maxEnemys = 0;            // enemies and bosses that have appeared

    void Awake() override { instance_ = this; }
    void SetEnemys(const SO_LevelSettings* levelSettings);
    void EnemyDie();
    void Counter();
    void AddEnemy();
    // A target of 0 counts as met from the start.
    bool GetStatus() const { return ammountEnemys >= targetEnemys; }
    // Compares appearances, not kills: 7 appeared against a target of 10 gives false, 10 gives
    // true.
    bool GetMaxValue() const { return maxEnemys >= targetEnemys; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("textCounter", &EnemysController::textCounter)
            .Field("targetEnemys", &EnemysController::targetEnemys)
            .Method("EnemyDie", &EnemysController::EnemyDie)
            .Method("AddEnemy", &EnemysController::AddEnemy);
    }

private:
    static inline Ref<EnemysController> instance_;
};

}  // namespace mw
