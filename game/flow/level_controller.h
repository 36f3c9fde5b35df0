#pragma once
#include <functional>
#include <string>

#include "game/flow/analytics_controller.h"
#include "game/flow/enemys_controller.h"
#include "game/flow/gates_controller.h"
#include "game/flow/level_goals.h"
#include "game/flow/level_spawner.h"
#include "game/flow/road_map.h"
#include "game/flow/slow_motion_controller.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace mw {

// Runs one visit of the level scene: spawns the level, waits for the first verdict,
// shows the result screen and leads back to the lobby.
class LevelController : public Component {
    MW_TYPE(LevelController)
public:
    static constexpr int kLobbyScene = 1;
    // Last valid index, inclusive: the levels run from 0 to 9.
    static constexpr int kLastLevelIndex = 9;
    static constexpr int kRepeatFromIndex = 5;
    // Time between the verdict and the win or lose screen.
    static constexpr float kResultScreenDelaySeconds = 2.5f;

    static LevelController* Instance() { return instance_; }
    // True once the scene's level has its verdict; false outside a level.
    static bool IsDecided() { return instance_ && instance_->isLevelEnd; }

    Ref<LevelSpawner> _levelSpawner;
    Ref<GatesController> _gatesController;
    Ref<LevelGoals> _levelGoals;
    Ref<EnemysController> _enemysController;
    Ref<AnalyticsController> _analyticsController;
    Ref<SlowMotionController> _slowMotionController;
    Ref<RoadMap> roadMap;
    // Counts every level passed and never wraps, unlike indexLvl: after number 9 at index 9 come
    // number 10 and index 5.
    int lvlNumber = 0;
    // Position in the spawner's settings list, kept within 0 to 9 by NextIndex.
    int indexLvl = 0;
    // Set by the first verdict and not cleared again in this object; later verdicts return early.
    bool isLevelEnd = false;
    Event<> OnLevelCompleted;
    Event<> OnLevelFailed;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The listener hears whichever verdict comes; both go when the owner is removed or forgets them.
    void AddVerdictListener(const std::function<void()>& listener, const Object* owner);
    void RemoveVerdictListeners(const Object* owner);

    int GetLevelNumber() const { return lvlNumber; }
    void NewLevel();
    void Load();
    void Save();  // the level after this one
    void LevelCompleted();
    void LevelFailed();
    void RestartLevel();
    void NextLevel();
    void LevelPause(bool isPause);

    // "none", "completed" or "failed".
    const std::string& verdict() const { return verdict_; }
    // Static and free of side effects: it only computes the index and leaves saving to NextLevel.
    static int NextIndex(int indexLvl);

    template <class R>
    static void Reflect(R& r) {
        r.Field("_levelSpawner", &LevelController::_levelSpawner)
            .Field("_gatesController", &LevelController::_gatesController)
            .Field("_levelGoals", &LevelController::_levelGoals)
            .Field("_enemysController", &LevelController::_enemysController)
            .Field("_analyticsController", &LevelController::_analyticsController)
            .Field("_slowMotionController", &LevelController::_slowMotionController)
            .Field("roadMap", &LevelController::roadMap)
            .Field("lvlNumber", &LevelController::lvlNumber)
            .Field("indexLvl", &LevelController::indexLvl)
            .Method("LevelCompleted", &LevelController::LevelCompleted)
            .Method("LevelFailed", &LevelController::LevelFailed)
            .Method("RestartLevel", &LevelController::RestartLevel)
            .Method("NextLevel", &LevelController::NextLevel)
            .Method("LevelPause", &LevelController::LevelPause);
    }

private:
    void EndLevel(const char* verdict);
    void StoreWin();
    Coroutine ShowResultScreen(bool isWin);

    std::string verdict_ = "none";
    bool advanceSaved_ = false;
    bool isPaused_ = false;
    static inline Ref<LevelController> instance_;
};

}  // namespace mw
