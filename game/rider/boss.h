#pragma once
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/slider.h"

namespace mw {

class BotPointer;
class MoneySpawner;
class WheelHealth;

// A big enemy walking at the rider with a health bar. Only the riding monowheel hurts it: each hit
// pushes it away and flashes it; at zero it pays, counts for the boss goal and shrinks away. It swings
// at a standing rider that touches it.
class Boss : public Component {
    MW_TYPE(Boss)
public:
    static constexpr int kAttackDamage = 15;
    static constexpr float kAttackSeconds = 0.8f;       // real time from the swing to the damage
    static constexpr float kPushPerMetre = 22.0f;       // N·s of the hit's impulse per metre
    static constexpr float kFreeSeconds = 0.65f;        // real time a hit boss slides as a free body
    static constexpr float kFlashSeconds = 0.2f;        // game time to the damage colour and back
    static constexpr float kFlashHoldSeconds = 0.15f;   // real time before the colour returns
    static constexpr float kWeaponShrinkSeconds = 0.8f; // game time
    static constexpr float kRemoveAfterSeconds = 2.0f;  // real time from death to the shrink
    static constexpr float kShrinkSeconds = 0.5f;       // game time

    Ref<NavMeshAgent> _agent;
    Ref<SkinnedMeshRenderer> body;
    Color normalColor = Color::white();
    Color damageColor = Color(1.0f, 0.2f, 0.2f, 1.0f);
    Ref<GameObject> dieBlood;
    Ref<GameObject> weapon;
    Ref<Animator> _anim;  // triggers "Attack", "Damage", "Reaction"
    Ref<ParticleSystem> effectDamage;
    Ref<ParticleSystem> effectDie;
    Ref<ParticleSystem> effectAttack;
    Ref<Rigidbody> _rb;
    Ref<Slider> _sliderHealth;
    int ammountHealth = 30;
    int price = 50;
    bool isDie = false;
    bool isAttack = false;

    // Starts a swing whose damage lands kAttackSeconds later; ignored while one is under way.
    void Attack(WheelHealth& wheelHealth);
    void DamageBoss(int damageCount, Transform& dir);
    void Reaction();
    bool GetDie() const { return isDie; }

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("_agent", &Boss::_agent)
            .Field("body", &Boss::body)
            .Field("normalColor", &Boss::normalColor)
            .Field("damageColor", &Boss::damageColor)
            .Field("dieBlood", &Boss::dieBlood)
            .Field("weapon", &Boss::weapon)
            .Field("_anim", &Boss::_anim)
            .Field("effectDamage", &Boss::effectDamage)
            .Field("effectDie", &Boss::effectDie)
            .Field("effectAttack", &Boss::effectAttack)
            .Field("_rb", &Boss::_rb)
            .Field("_sliderHealth", &Boss::_sliderHealth)
            .Field("ammountHealth", &Boss::ammountHealth)
            .Field("price", &Boss::price);
    }

private:
    void RangeAttack();
    void ChangeMoveTarget();
    void DestoryedEnemy();
    void Die();
    void Hit(Transform& dir);
    void Trigger(const char* name);
    void TintBody(Color color);

    Ref<Transform> _target;
    Ref<MoneySpawner> _moneySpawner;
    Ref<BotPointer> _botPointer;
    Ref<WheelHealth> _wheelHealth;
};

}  // namespace mw
