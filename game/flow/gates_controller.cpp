/*
 * Copies the gate lists from the level settings and the gate points from the spawned layout.
 */
#include "game/flow/gates_controller.h"

#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(GatesController);

void GatesController::SetupGates(SO_LevelSettings* levelSettings, Level* level) {
    if (levelSettings) {
        gateTypes = levelSettings->gateTypes;
        dilay = levelSettings->dilay;
        indexToStop = levelSettings->indexToStop;
    }
    // A null level empties the points, whereas null settings keep the earlier lists.
    points = level ? level->GetPoints() : std::vector<Ref<Transform>>{};
}

}  // namespace mw
