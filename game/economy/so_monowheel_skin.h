#pragma once
#include "platform/core/data_asset.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"

namespace mw {

// One skin of the monowheel: its model, size, health and gun interval.
class SO_MonowheelSkin : public DataAsset {
    MW_TYPE(SO_MonowheelSkin)
public:
    Prefab skinPrefab;
    float scale = 1.0f;          // uniform local scale of the model
    int health = 1;              // the rider's full health
    float speed = 0.0f;          // kept with the skin; play does not read it
    float shootingSpeed = 1.0f;  // seconds between two shots of each gun

    template <class R>
    static void Reflect(R& r) {
        r.Field("skinPrefab", &SO_MonowheelSkin::skinPrefab)
            .Field("scale", &SO_MonowheelSkin::scale)
            .Field("health", &SO_MonowheelSkin::health)
            .Field("speed", &SO_MonowheelSkin::speed)
            .Field("shootingSpeed", &SO_MonowheelSkin::shootingSpeed);
    }
};

}  // namespace mw
