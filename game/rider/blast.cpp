/*
 * Detaches the explosion and the effect before destroying the weapon, because children still
 * attached would be destroyed with it.
 */
#include "game/rider/blast.h"

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace mw {

void Blast::Detonate(GameObject& weapon, GameObject* explosion, ParticleSystem* effect) {
    if (explosion) {
        explosion->SetActive(true);
        explosion->transform()->SetParent(nullptr, true);
    }
    if (effect) {
        effect->transform()->SetParent(nullptr, true);
        effect->Play();
        // A particle emitted at the very end still lives out its lifetime: 1 s plus 0.5 s keeps
        // the effect for 1.5 s.
        Object::Destroy(effect->gameObject(), effect->duration + effect->startLifetime);
    }
    Object::Destroy(&weapon);
}

}  // namespace mw
