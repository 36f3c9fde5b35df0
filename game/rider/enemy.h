#pragma once
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"

namespace mw {

class MoneySpawner;
class WheelHealth;

// A foot soldier walking at the monowheel on the navigation mesh. Hit, it loses health (a knock-down
// lays it out for a while); at zero it pays its price once, counts as a kill and shrinks away.
// It attacks only when the standing rider's trigger touches it.
class Enemy : public Component {
    MW_TYPE(Enemy)
public:
    static constexpr float kAttackSeconds = 0.2f;  // real time from the touch to the rider's damage
    static constexpr int kAttackDamage = 1;
    static constexpr float kKnockSeconds = 2.0f;   // real time lying after a knock-down
    static constexpr float kDeadSeconds = 2.0f;    // real time the body lies before it shrinks
    static constexpr float kShrinkSeconds = 0.5f;  // game time

    Ref<NavMeshAgent> _agent;
    Ref<GameObject> body;       // standing
    Ref<GameObject> bodyKnock;  // knocked down
    Ref<GameObject> bodyDie;    // dead
    Ref<Animator> _anim;        // triggers "Attack" and "Reaction"
    Ref<ParticleSystem> effectDamage;
    Ref<ParticleSystem> effectDie;
    int ammountHealth = 3;
    int price = 10;
    bool isDie = false;

    // Lowers the health; isKnock lays a survivor down. Ignored once dead.
    void DamageEnemy(int damageCount, bool isKnock);
    // The rider's damage follows after kAttackSeconds.
    void Attack(WheelHealth& wheelHealth);
    void Reaction();
    bool GetDie() const { return isDie; }

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("_agent", &Enemy::_agent)
            .Field("body", &Enemy::body)
            .Field("bodyKnock", &Enemy::bodyKnock)
            .Field("bodyDie", &Enemy::bodyDie)
            .Field("_anim", &Enemy::_anim)
            .Field("effectDamage", &Enemy::effectDamage)
            .Field("effectDie", &Enemy::effectDie)
            .Field("ammountHealth", &Enemy::ammountHealth)
            .Field("price", &Enemy::price);
    }

private:
    void ChangeMoveTarget();
    void Die();
    void KnockDown();
    void WakeUp();
    void DestoryedEnemy();
    void ShowBody(GameObject* shown);
    void SetAgentEnabled(bool enabled);

    Ref<Transform> _target;
    Ref<MoneySpawner> _moneySpawner;
    Tween wakeUp_;
};

}  // namespace mw
