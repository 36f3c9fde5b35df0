#include "game/rider/enemy_group.h"

#include "game/rider/monowheel.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(EnemyGroup);

void EnemyGroup::Start() {
    if (Monowheel* monowheel = gameObject()->scene()->FindObjectOfType<Monowheel>()) _monowheel = monowheel->transform();
}

void EnemyGroup::Update() {
    if (_agent && _agent->isActiveAndEnabled() && _monowheel) _agent->SetDestination(_monowheel->position());
}

// Once destroyed the group hears no later step of the frame, so the arrow goes once.
void EnemyGroup::FixedUpdate() {
    if (transform()->childCount() > 0) return;
    if (_botPointer) _botPointer->Remove();
    Object::Destroy(gameObject());
}

}  // namespace mw
