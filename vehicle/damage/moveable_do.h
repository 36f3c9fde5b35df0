#pragma once
#include "vehicle/damage/damageable_object.h"

namespace mw {

// A damageable part that impacts push out of place; a repair puts it back.
class MoveableDO : public DamageableObject {
    MW_TYPE(MoveableDO)
public:
    // Local position at creation.
    Vector3 InitialPos() const { return initialPos_; }

    void Awake() override;
    void RestoreObject() override;
    // Shifts the part by an impact given in its local space, already scaled.
    virtual void MoveObject(Vector3 damageVelocity);

    template <class R>
    static void Reflect(R& r) {
        DamageableObject::Reflect(r);
    }

private:
    Vector3 initialPos_;
};

}  // namespace mw
