#pragma once
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"

namespace mw {

// Places a skin's model under pointSpawn.
class SkinSpawner : public Component {
    MW_TYPE(SkinSpawner)
public:
    Ref<Transform> pointSpawn;
    Ref<Transform> wheelPoint;  // editor reference only

    // The model at pointSpawn's pose, parented to it, with a uniform local scale; null if it cannot be built.
    GameObject* GetSpawnSkin(const Prefab& skin, float scale);

    template <class R>
    static void Reflect(R& r) {
        r.Field("pointSpawn", &SkinSpawner::pointSpawn).Field("wheelPoint", &SkinSpawner::wheelPoint);
    }
};

}  // namespace mw
