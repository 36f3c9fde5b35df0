#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

class Enemy;
class GatesController;
class Monowheel;
class WheelHealth;

// The rider's one contact trigger (the only collider tagged "Player"), sorting what it touches by tag:
// enemies and bosses are run over while riding and attack otherwise, coins are claimed, obstacles
// break and shake the camera, water sends the vehicle back to its reset point, gate triggers release the next gates.
class MonowheelCollision : public Component {
    MW_TYPE(MonowheelCollision)
public:
    int force = 1;  // damage dealt by running into an enemy or a boss

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("force", &MonowheelCollision::force);
    }

private:
    void TouchEnemy(Enemy& enemy);
    void TouchBoss(GameObject& object);
    void TouchObstacle(GameObject& object);
    void PassGateTrigger(GameObject& trigger);
    bool isRide() const;

    Ref<Monowheel> _monowheel;
    Ref<WheelHealth> _wheelHealth;
    Ref<GatesController> _gatesController;
};

}  // namespace mw
