/*
 * Releases a level's gates one by one, each after its own delay, pausing at stops until
 * UnlockSpawn is called. SetupGates fills the lists and has to come before Start, which locks an
 * empty sequence. Update then runs the timer and GenerateNewGate advances the position, locking at
 * a stop or at the end. The end of the level locks the sequence for good.
 */
#include "game/flow/gates_controller.h"

#include "game/flow/gate_enemys.h"
#include "game/flow/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"

namespace mw {
MW_REGISTER_TYPE(GatesController);

// Appends to the lists instead of replacing them, so a second call would queue its gates after the
// first ones.
void GatesController::SetupGates(SO_LevelSettings* levelSettings, Level* level) {
    if (levelSettings) {
        gateTypes.insert(gateTypes.end(), levelSettings->gateTypes.begin(), levelSettings->gateTypes.end());
        dilay.insert(dilay.end(), levelSettings->dilay.begin(), levelSettings->dilay.end());
        indexStop.insert(indexStop.end(), levelSettings->indexToStop.begin(), levelSettings->indexToStop.end());
    }
    if (level) pointsGates.insert(pointsGates.end(), level->GetPoints().begin(), level->GetPoints().end());
}

void GatesController::Start() {
    if (LevelController* level = LevelController::Instance()) {
        completedListener_ = level->OnLevelCompleted.Add([this] { LockedGates(); }, this);
        failedListener_ = level->OnLevelFailed.Add([this] { LockedGates(); }, this);
        // The level may have ended before this Start, in which case its event would not arrive
        // here. The check follows the registrations so that LockedGates can remove them.
        if (level->isLevelEnd) LockedGates();
    }
    if (gateTypes.empty()) isLocked = true;
}

void GatesController::Update() {
    // The timer stands still while locked, so after an unlock the next gate waits its full delay.
    if (isLocked) return;
    timer += Time::deltaTime();
    if (index < static_cast<int>(dilay.size()) && timer >= dilay[index]) GenerateNewGate();
}

// Level files are checked at load (a delay per gate, a stop for every gate, a gate point); the
// guards keep a sequence built in code from reading past its lists.
void GatesController::GenerateNewGate() {
    if (pointsGates.empty() || index >= static_cast<int>(gateTypes.size())) {
        isLocked = true;
        return;
    }
    Transform* point = pointsGates[indexSpawn].get();
    GameObject* gate = point ? Instantiate(gatePrefab, point->position(), point->rotation())
                             : Instantiate(gatePrefab, transform()->position(), transform()->rotation());
    if (auto* gateEnemys = gate ? gate->GetComponent<GateEnemys>() : nullptr) gateEnemys->SetupGate(gateTypes[index]);
    index += 1;
    // Stops count gates released so far. With stops 2 and 5, the second gate locks the sequence;
    // UnlockSpawn selects stop 5, and three more gates follow before the next lock.
    if (indexStopKnow < static_cast<int>(indexStop.size()) && index >= indexStop[indexStopKnow]) isLocked = true;
    if (index >= static_cast<int>(gateTypes.size())) isLocked = true;
    // Gates take the points in turn and wrap around: with two points, the third gate uses the
    // first point again.
    indexSpawn += 1;
    if (indexSpawn >= static_cast<int>(pointsGates.size())) indexSpawn = 0;
    timer = 0.0f;
}

// A trigger after the last gate, past the last stop or after the level's end leaves it finished.
void GatesController::UnlockSpawn() {
    indexStopKnow += 1;
    isLocked = IsFinished() || indexStopKnow >= static_cast<int>(indexStop.size());
}

bool GatesController::IsFinished() const { return levelEnded_ || index >= static_cast<int>(gateTypes.size()); }

void GatesController::LockedGates() {
    // isLocked alone would not hold, since UnlockSpawn recomputes it; this flag makes IsFinished
    // true from now on.
    levelEnded_ = true;
    isLocked = true;
    if (LevelController* level = LevelController::Instance()) {
        level->OnLevelCompleted.Remove(completedListener_);
        level->OnLevelFailed.Remove(failedListener_);
    }
}

}  // namespace mw
