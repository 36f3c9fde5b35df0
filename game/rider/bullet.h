#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// A gun's shot: hurts the first enemy it touches (no knock-down) and is gone; it flies through
// everything else, and one that hits nothing is gone after lifeSeconds.
class Bullet : public Component {
    MW_TYPE(Bullet)
public:
    int force = 1;             // damage dealt to an enemy
    float lifeSeconds = 3.0f;  // s of game time before a shot that hit nothing is removed

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("force", &Bullet::force).Field("lifeSeconds", &Bullet::lifeSeconds);
    }

private:
    bool used_ = false;
};

}  // namespace mw
