#pragma once
#include <vector>

#include "game/flow/level.h"
#include "game/flow/so_level_settings.h"
#include "platform/core/component.h"

namespace mw {

// Holds the gate sequence of the level being played, as the level controller hands it over.
class GatesController : public Component {
    MW_TYPE(GatesController)
public:
    std::vector<GateType> gateTypes;
    std::vector<float> dilay;
    std::vector<int> indexToStop;
    std::vector<Ref<Transform>> points;
    int indexStopKnow = 0;  // which entry of indexToStop holds the sequence now
    bool isLocked = false;  // the sequence waits for the rider at a gate trigger

    void SetupGates(SO_LevelSettings* levelSettings, Level* level);

    template <class R>
    static void Reflect(R&) {}
};

}  // namespace mw
