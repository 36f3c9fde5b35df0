#include "game/flow/level_controller.h"

#include <limits>

#include "game/flow/saved_number.h"
#include "game/flow/ui_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/core/serializer.h"
#include "platform/input/input.h"
#include "platform/store/save_group.h"
#include "platform/store/save_system.h"

namespace mw {
MW_REGISTER_TYPE(LevelController);

void LevelController::Awake() {
    instance_ = this;
    NewLevel();
}

// Runs after Awake, so the number reported is the one loaded from the save.
void LevelController::Start() { AnalyticsController::LevelStart(lvlNumber); }

// On a keyboard, Escape or P pauses and resumes like the pause and resume buttons. A decided level
// has no pause button (it goes with the game screen), so the keys only resume there: a pause card
// never opens over the result card.
void LevelController::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::P)) return;
    if (isLevelEnd && !isPaused_) return;
    LevelPause(!isPaused_);
}

void LevelController::NewLevel() {
    Load();
    if (!_levelSpawner) return;
    // Must come before the two getters below, which return what this call has just stored.
    _levelSpawner->SpawnLevel(indexLvl);
    SO_LevelSettings* settings = _levelSpawner->GetLevelSettings();
    if (_gatesController) _gatesController->SetupGates(settings, _levelSpawner->GetLevel());
    if (_levelGoals) _levelGoals->SetGoals(settings);
    if (_enemysController) _enemysController->SetEnemys(settings);
}

void LevelController::Load() {
    lvlNumber = SavedNumber::LoadInRange("lvlNumber", lvlNumber, 0, std::numeric_limits<int>::max());
    indexLvl = SavedNumber::LoadInRange("indexLvl", indexLvl, 0, kLastLevelIndex);
}

// The next level is stored with the road map's step, in one group: a player who wins and quits
// before the next-level button finds both moved on, never one without the other.
void LevelController::StoreWin() {
    SaveGroup group;
    if (roadMap) roadMap->UpdateProgress();
    Save();
    group.Commit();
}

// Saves the level after this one; the fields keep the level being played.
void LevelController::Save() {
    SaveSystem::Save("lvlNumber", SavedNumber::AddSaturated(lvlNumber, 1));
    SaveSystem::Save("indexLvl", NextIndex(indexLvl));
    advanceSaved_ = true;
}

void LevelController::EndLevel(const char* verdict) {
    verdict_ = verdict;
    bool isWin = verdict_ == "completed";
    AnalyticsController::LevelFinished(lvlNumber, isWin);
    if (isWin) StoreWin();
    if (UIManager* ui = UIManager::Instance()) {
        ui->GameScreen(false);
        ui->MoneyScreen(false);
    }
    StartCoroutine(ShowResultScreen(isWin));
}

void LevelController::LevelCompleted() {
    if (isLevelEnd) return;
    // Set before the event, so a listener that calls a verdict finds the level decided.
    isLevelEnd = true;
    OnLevelCompleted.Invoke();
    EndLevel("completed");
}

void LevelController::LevelFailed() {
    if (isLevelEnd) return;
    isLevelEnd = true;
    OnLevelFailed.Invoke();
    EndLevel("failed");
}

void LevelController::AddVerdictListener(const std::function<void()>& listener, const Object* owner) {
    OnLevelCompleted.Add(listener, owner);
    OnLevelFailed.Add(listener, owner);
}

void LevelController::RemoveVerdictListeners(const Object* owner) {
    OnLevelCompleted.RemoveAll(owner);
    OnLevelFailed.RemoveAll(owner);
}

Coroutine LevelController::ShowResultScreen(bool isWin) {
    co_await WaitForSeconds(kResultScreenDelaySeconds);
    // Looked up after the wait, not before it, so the pointer is not held across the suspension.
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    if (isWin)
        ui->WinScreen(true);
    else
        ui->LoseScreen(true);
}

// Saves nothing, so the next visit loads the same number and index again.
void LevelController::RestartLevel() { SceneManager::LoadScene(kLobbyScene); }

int LevelController::NextIndex(int indexLvl) {
    int next = indexLvl + 1;
    // Index 4 leads to 5, but 9 would lead to 10 and goes back to 5, so levels 5 to 9 repeat.
    return next > kLastLevelIndex ? kRepeatFromIndex : next;
}

// The win has stored the advance already; the button only moves on (and a next level asked for
// without a win still advances once).
void LevelController::NextLevel() {
    if (!advanceSaved_) Save();
    SceneManager::LoadScene(kLobbyScene);
}

void LevelController::LevelPause(bool isPause) {
    isPaused_ = isPause;
    if (_slowMotionController) {
        if (isPause)
            _slowMotionController->Activate();
        else
            _slowMotionController->Deactivate();
    }
    if (UIManager* ui = UIManager::Instance()) ui->SettingsScreen(isPause);
}

}  // namespace mw
