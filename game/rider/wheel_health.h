#pragma once
#include "game/economy/monowheel_skins.h"
#include "platform/core/component.h"
#include "platform/ui/slider.h"

namespace mw {

class Monowheel;

// The rider's health, full at the skin's value and shown on a slider; at zero the rider dies and the level is lost.
class WheelHealth : public Component {
    MW_TYPE(WheelHealth)
public:
    static constexpr float kShrinkSeconds = 0.5f;  // the bar's fall to nothing at death
    static constexpr float kHurtSoundGap = 0.15f;  // s of game time: a crowd's blows at once sound as one

    Ref<MonowheelSkins> monowheelSkins;
    Ref<GameObject> canvasHealth;
    Ref<Slider> _sliderHealth;
    int ammmountHealth = 0;

    void Damage(int number);
    void CloseHealth();

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("monowheelSkins", &WheelHealth::monowheelSkins)
            .Field("canvasHealth", &WheelHealth::canvasHealth)
            .Field("_sliderHealth", &WheelHealth::_sliderHealth)
            .Method("Damage", &WheelHealth::Damage)
            .Method("CloseHealth", &WheelHealth::CloseHealth);
    }

private:
    void PlayHurt();

    Ref<Monowheel> _monowheel;
    int closeListener_ = 0;
    bool isClosed_ = false;  // the level is won: no more damage
    float lastHurtSound_ = -kHurtSoundGap;  // s, game time
};

}  // namespace mw
