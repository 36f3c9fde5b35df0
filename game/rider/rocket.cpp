/*
 * Sorts trigger contacts by tag: the first with ground, an enemy or an obstacle sets off the
 * blast, and other tags leave the rocket flying.
 */
#include "game/rider/rocket.h"

#include "game/rider/blast.h"
#include "game/rider/crush_obstacle.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(Rocket);

void Rocket::Start() { Object::Destroy(gameObject(), kLifeSeconds); }

// Two contacts of one step explode it once.
void Rocket::OnTriggerEnter(Collider& other) {
    if (exploded_) return;
    bool obstacle = other.CompareTag("Obstacle");
    if (!obstacle && !other.CompareTag("Ground") && !other.CompareTag("Enemy")) return;
    // Set before Crush and Detonate, so a contact reported while they run is turned away too.
    exploded_ = true;
    if (obstacle)
        if (auto* crush = other.gameObject()->GetComponent<CrushObstacle>()) crush->Crush();
    Blast::Detonate(*gameObject(), explosion.get(), effectExplosion.get());
}

}  // namespace mw
