#pragma once
#include "platform/core/data_asset.h"
#include "platform/core/prefab.h"
#include "platform/core/serializer.h"

namespace mw {

// Templates the vehicle code instantiates on demand.
class ResourcesSettings : public DataAsset {
    MW_TYPE(ResourcesSettings)
public:
    Prefab PlayerControllerPrefab;            // desktop and console
    Prefab PlayerControllerPrefab_ForMobile;  // phones and tablets
    Prefab ZorvoMainCamera;
    Prefab DefaultGroundDetection;            // the ground registry made when a scene has none

    template <class R>
    static void Reflect(R& r) {
        r.Field("PlayerControllerPrefab", &ResourcesSettings::PlayerControllerPrefab)
            .Field("PlayerControllerPrefab_ForMobile", &ResourcesSettings::PlayerControllerPrefab_ForMobile)
            .Field("ZorvoMainCamera", &ResourcesSettings::ZorvoMainCamera)
            .Field("DefaultGroundDetection", &ResourcesSettings::DefaultGroundDetection);
    }
};

}  // namespace mw
