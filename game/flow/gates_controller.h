#pragma once
#include <vector>

#include "game/flow/level.h"
#include "game/flow/so_level_settings.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace mw {

// Opens the level's gates one after another at the layout's gate points, on the level data's
// timetable, pausing at its stops until the rider passes a gate trigger; none opens once the level
// has ended.
class GatesController : public Component {
    MW_TYPE(GatesController)
public:
    Prefab gatePrefab;  // carries a GateEnemys
    std::vector<GateType> gateTypes;
    std::vector<Ref<Transform>> pointsGates;
    float timer = 0.0f;        // s since the last gate opened or the sequence resumed
    std::vector<float> dilay;  // s before each gate opens
    std::vector<int> indexStop;  // gate counts at which the sequence waits for the rider
    int indexSpawn = 0;        // the next gate point
    int index = 0;             // gates opened so far
    int indexStopKnow = 0;     // which entry of indexStop holds the sequence now
    bool isLocked = false;     // paused or finished

    void SetupGates(SO_LevelSettings* levelSettings, Level* level);
    void GenerateNewGate();
    // The rider passed a gate trigger: the sequence goes on to its next stop, unless it is over.
    void UnlockSpawn();
    void LockedGates();
    // Every gate has opened, or the level has ended.
    bool IsFinished() const;

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("gatePrefab", &GatesController::gatePrefab).Method("UnlockSpawn", &GatesController::UnlockSpawn);
    }

private:
    bool levelEnded_ = false;
    int completedListener_ = 0;
    int failedListener_ = 0;
};

}  // namespace mw
