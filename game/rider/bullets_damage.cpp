/*
 * Destroys the projectile's object at its first collision, whatever it has struck.
 */
#include "game/rider/bullets_damage.h"

#include "platform/core/game_object.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(BulletsDamage);

void BulletsDamage::OnCollisionEnter(const Collision&) { Object::Destroy(gameObject()); }

}  // namespace mw
