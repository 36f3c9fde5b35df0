/*
 * Builds a skin's model at the spawn point and attaches it there, falling back to the component's
 * own transform, with a logged error, when no spawn point is set.
 */
#include "game/economy/skin_spawner.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/core/transform.h"

namespace mw {
MW_REGISTER_TYPE(SkinSpawner);

GameObject* SkinSpawner::GetSpawnSkin(const Prefab& skin, float scale) {
    Transform* point = pointSpawn ? pointSpawn.get() : transform();
    if (!pointSpawn) Log::Error(Log::Cat("[", gameObject()->name(), "] SkinSpawner without pointSpawn"));
    GameObject* model = Instantiate(skin, point->position(), point->rotation());
    if (!model) return nullptr;
    model->transform()->SetParent(point, true);
    // Set after parenting, so this is the final local scale whatever parenting did to it.
    model->transform()->SetLocalScale(Vector3(scale, scale, scale));
    return model;
}

}  // namespace mw
