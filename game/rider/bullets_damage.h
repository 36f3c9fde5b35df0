#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// A projectile that wears breakable props down: Damage points at a hit, and gone at any collision.
class BulletsDamage : public Component {
    MW_TYPE(BulletsDamage)
public:
    int Damage = 34;

    void OnCollisionEnter(const Collision& collision) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Damage", &BulletsDamage::Damage);
    }
};

}  // namespace mw
