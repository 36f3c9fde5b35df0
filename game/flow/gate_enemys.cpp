/*
 * Runs a gate's life as a chain in which each step schedules the next: SetupGate raises the body,
 * GateActive lights it, SpawnEnemys releases the group, and ClosedGate sinks the body and destroys
 * the whole object. At normal time scale that takes 1 + 1.5 + 2.5 + 1 = 6 s. Without a body the
 * two moves are skipped and the waits remain.
 */
#include "game/flow/gate_enemys.h"

#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/tween/transform_tween.h"
#include "platform/tween/tween.h"

namespace mw {
MW_REGISTER_TYPE(GateEnemys);

void GateEnemys::CheckLoaded(const LoadContext& context) const {
    if (groupEnemys.size() != 3)
        context.Fail(Log::Cat("groupEnemys has ", groupEnemys.size(), " templates; a gate needs 3 (Lvl1, Lvl2, Lvl3)"));
}

int GateEnemys::GroupIndex(GateType gateType) {
    if (gateType == GateType::Lvl2) return 1;
    if (gateType == GateType::Lvl3) return 2;
    return 0;
}

void GateEnemys::SetupGate(GateType gateType) {
    // Kept for SpawnEnemys, which runs only after the rise and the wait.
    _gateType = gateType;
    ShowDust();
    if (!gate) {
        GateActive();
        return;
    }
    TransformTween::LocalMoveY(gate->transform(), kRiseHeight, kMoveSeconds).OnComplete([this] { GateActive(); });
}

void GateEnemys::GateActive() {
    if (effectGate) effectGate->SetActive(true);
    Tween::DelayedCall(kOpenSeconds, [this] { SpawnEnemys(); }, this);
}

void GateEnemys::SpawnEnemys() {
    int group = GroupIndex(_gateType);
    Transform* at = pointSpawn ? pointSpawn.get() : transform();
    // A missing template releases nothing, but the close is still scheduled, so the gate does not
    // stay up.
    if (group < static_cast<int>(groupEnemys.size())) Instantiate(groupEnemys[group], at->position(), at->rotation());
    Tween::DelayedCall(kRemainSeconds, [this] { ClosedGate(); }, this);
}

void GateEnemys::ClosedGate() {
    ShowDust();
    if (effectGate) effectGate->SetActive(false);
    if (!gate) {
        Object::Destroy(gameObject());
        return;
    }
    float down = transform()->position().y - kRiseHeight;
    TransformTween::LocalMoveY(gate->transform(), down, kMoveSeconds).OnComplete([this] { Object::Destroy(gameObject()); });
}

void GateEnemys::ShowDust() {
    if (!effectDust) return;
    // Activated before playing, so a dust object that starts out inactive still shows.
    effectDust->gameObject()->SetActive(true);
    effectDust->Play();
}

}  // namespace mw
