#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// A breakable prop that bursts into chunks (on a hard enough collision, worn down by projectiles, on
// the rider's touch, on a click, or on its own after AutoDestTime) and pays price at every burst.
class destruction : public Component {
    MW_TYPE(destruction)
public:
    static constexpr float kLowPitch = 0.7f;
    static constexpr float kHighPitch = 1.1f;
    static constexpr float kSpinDraw = 5.0f;  // the chunks' torque factors are drawn from -5 to 5

    std::vector<Ref<GameObject>> Chunks;
    std::vector<Ref<GameObject>> HidingObjs;
    int Health = 100;
    float ExplosionForce = 200.0f;  // N along each chunk's -z
    float ChunksRotation = 20.0f;   // N·m per unit of the drawn factor
    float strength = 5.0f;          // m/s of relative speed that bursts it
    bool BreakByClick = false;
    bool DestroyAftertime = true;
    float time = 15.0f;  // s from the burst to the removal
    Ref<GameObject> FX;
    bool AutoDestroy = true;
    float AutoDestTime = 2.0f;  // s from the first frame to the automatic burst
    int price = 0;

    void Crushing();
    void DestructObject();

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnPointerDown(const PointerEventData& event) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Chunks", &destruction::Chunks)
            .Field("HidingObjs", &destruction::HidingObjs)
            .Field("Health", &destruction::Health)
            .Field("ExplosionForce", &destruction::ExplosionForce)
            .Field("ChunksRotation", &destruction::ChunksRotation)
            .Field("strength", &destruction::strength)
            .Field("BreakByClick", &destruction::BreakByClick)
            .Field("DestroyAftertime", &destruction::DestroyAftertime)
            .Field("time", &destruction::time)
            .Field("FX", &destruction::FX)
            .Field("AutoDestroy", &destruction::AutoDestroy)
            .Field("AutoDestTime", &destruction::AutoDestTime)
            .Field("price", &destruction::price)
            .Method("Crushing", &destruction::Crushing)
            .Method("DestructObject", &destruction::DestructObject);
    }

private:
    void StopWhole();
    void Burst(GameObject& chunk);
    void Pay();
};

}  // namespace mw
