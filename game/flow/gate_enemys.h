#pragma once
#include <vector>

#include "common/gate_type.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

namespace mw {

// One gate: it rises out of the ground, glows, releases the enemy group of its type and sinks away.
class GateEnemys : public Component {
    MW_TYPE(GateEnemys)
public:
    static constexpr float kRiseHeight = 4.2f;     // m, the body's local height when open
    static constexpr float kMoveSeconds = 1.0f;    // game time to rise or sink
    static constexpr float kOpenSeconds = 1.5f;    // real time from open to the group's release
    static constexpr float kRemainSeconds = 2.5f;  // real time from the release to the close

    GateType _gateType = GateType::Lvl1;
    Ref<GameObject> gate;        // the moving body
    Ref<GameObject> effectGate;  // the glow while open
    std::vector<Prefab> groupEnemys;  // by gate type: Lvl1, Lvl2, Lvl3
    Ref<Transform> pointSpawn;
    Ref<ParticleSystem> effectDust;

    void SetupGate(GateType gateType);
    // The group a gate type releases: Lvl2 and Lvl3 their own, any other value the first.
    static int GroupIndex(GateType gateType);

    void CheckLoaded(const LoadContext& context) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("gate", &GateEnemys::gate)
            .Field("effectGate", &GateEnemys::effectGate)
            .Field("groupEnemys", &GateEnemys::groupEnemys)
            .Field("pointSpawn", &GateEnemys::pointSpawn)
            .Field("effectDust", &GateEnemys::effectDust);
    }

private:
    void GateActive();
    void SpawnEnemys();
    void ClosedGate();
    void ShowDust();
};

}  // namespace mw
