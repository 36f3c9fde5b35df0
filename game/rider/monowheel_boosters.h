#pragma once
#include "common/booster_type.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

namespace mw {

class Booster;

// The rider's three timed weapons: each shown with its draining bar while its booster runs. The
// three times (in bar units, 20 physics steps each) are read from the save store at creation.
class MonowheelBoosters : public Component {
    MW_TYPE(MonowheelBoosters)
public:
    static constexpr float kUpgradeTime = 2.0f;    // bar units added by one upgrade
    static constexpr float kMaxTime = 100000.0f;   // bar units; a stored time beyond is brought back

    Ref<GameObject> rocketLauncherBooster;
    Ref<GameObject> mineLauncherBooster;
    Ref<GameObject> bladeBooster;
    Ref<Booster> rocketBoosterSlider;
    Ref<Booster> mineBoosterSlider;
    Ref<Booster> bladeBoosterSlider;
    Ref<ParticleSystem> effectActive;
    float timeBoostRocket = 5.0f;  // bar units
    float timeBoostMine = 5.0f;    // bar units
    float timeBoostBlades = 5.0f;  // bar units

    void ActiveBooster(BoosterType type);
    void DeactiveBooster(BoosterType type);
    // Its weapon is shown.
    bool IsActive(BoosterType type) const;
    float GetRocketTime() const { return timeBoostRocket; }
    float GetMineTime() const { return timeBoostMine; }
    float GetBladesTime() const { return timeBoostBlades; }
    void UpgradeRocket() { timeBoostRocket += kUpgradeTime; }
    void UpgradeMine() { timeBoostMine += kUpgradeTime; }
    void UpgradeBlades() { timeBoostBlades += kUpgradeTime; }
    void LoadData();
    void SaveData();

    void Awake() override { LoadData(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("rocketLauncherBooster", &MonowheelBoosters::rocketLauncherBooster)
            .Field("mineLauncherBooster", &MonowheelBoosters::mineLauncherBooster)
            .Field("bladeBooster", &MonowheelBoosters::bladeBooster)
            .Field("rocketBoosterSlider", &MonowheelBoosters::rocketBoosterSlider)
            .Field("mineBoosterSlider", &MonowheelBoosters::mineBoosterSlider)
            .Field("bladeBoosterSlider", &MonowheelBoosters::bladeBoosterSlider)
            .Field("effectActive", &MonowheelBoosters::effectActive)
            .Field("timeBoostRocket", &MonowheelBoosters::timeBoostRocket)
            .Field("timeBoostMine", &MonowheelBoosters::timeBoostMine)
            .Field("timeBoostBlades", &MonowheelBoosters::timeBoostBlades)
            .Method("UpgradeRocket", &MonowheelBoosters::UpgradeRocket)
            .Method("UpgradeMine", &MonowheelBoosters::UpgradeMine)
            .Method("UpgradeBlades", &MonowheelBoosters::UpgradeBlades)
            .Method("SaveData", &MonowheelBoosters::SaveData);
    }

private:
    struct Pair {
        Booster* bar;
        GameObject* weapon;
    };
    // The bar and the weapon of a type; both null for a value outside the three.
    Pair PairOf(BoosterType type) const;
};

}  // namespace mw
