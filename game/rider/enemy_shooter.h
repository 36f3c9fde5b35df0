#pragma once
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

namespace mw {

// A stone-throwing tower: while the rider is inside its range trigger it throws a stone at where the
// rider is, every dilay seconds of the rider's time in range. It dies with the obstacle it stands on.
class EnemyShooter : public Component {
    MW_TYPE(EnemyShooter)
public:
    static constexpr float kFlightSeconds = 0.5f;  // game time from the hand to the aimed point
    // A stone aimed where the rider was stops there in the air; it is removed after this long.
    static constexpr float kStoneLifeSeconds = 3.0f;

    Ref<GameObject> rock;  // the stone thrown last
    Prefab prefabRock;
    Ref<Transform> pointSpawnRock;
    Ref<Transform> target;
    Ref<ParticleSystem> effectDie;
    float timer = 0.0f;  // s
    float dilay = 2.0f;  // s between throws
    bool isDie = false;

    void Die();

    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("prefabRock", &EnemyShooter::prefabRock)
            .Field("pointSpawnRock", &EnemyShooter::pointSpawnRock)
            .Field("effectDie", &EnemyShooter::effectDie)
            .Field("dilay", &EnemyShooter::dilay);
    }

private:
    void ThrowRock();
};

}  // namespace mw
