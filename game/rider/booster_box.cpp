#include "game/rider/booster_box.h"

#include "common/tagged_component.h"
#include "game/rider/crush_obstacle.h"
#include "game/rider/monowheel_boosters.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(BoosterBox);

// The box stays until the end of its removal delay: a second contact meanwhile grants nothing.
void BoosterBox::OnTriggerEnter(Collider& other) {
    if (used_ || !other.CompareTag("Player")) return;
    used_ = true;
    if (auto* boosters = TaggedComponentInParent<MonowheelBoosters>(*other.gameObject())) boosters->ActiveBooster(boosterType);
    if (crushObstacle) crushObstacle->Crush();
    Object::Destroy(gameObject(), kRemoveSeconds);
}

}  // namespace mw
