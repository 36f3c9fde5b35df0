/*
 * Impact shifts add up on the local position, and a repair returns the part to its recorded spot
 * even when health was already full.
 */
#include "vehicle/damage/moveable_do.h"

namespace mw {

MW_REGISTER_TYPE(MoveableDO);

void MoveableDO::Awake() {
    DamageableObject::Awake();
    initialPos_ = transform()->localPosition();
}

void MoveableDO::MoveObject(Vector3 damageVelocity) {
    transform()->SetLocalPosition(transform()->localPosition() + damageVelocity);
}

void MoveableDO::RestoreObject() {
    DamageableObject::RestoreObject();
    transform()->SetLocalPosition(initialPos_);
}

}  // namespace mw
