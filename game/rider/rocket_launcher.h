#pragma once
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"

namespace mw {

// What a launcher fires and from where: the rocket launcher's rockets (and the mine layer's mines).
class RocketLauncher : public Component {
    MW_TYPE(RocketLauncher)
public:
    Prefab rocketPrefab;
    Ref<Transform> pointSpawnRocket;

    template <class R>
    static void Reflect(R& r) {
        r.Field("rocketPrefab", &RocketLauncher::rocketPrefab).Field("pointSpawnRocket", &RocketLauncher::pointSpawnRocket);
    }
};

}  // namespace mw
