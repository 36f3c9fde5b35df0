#pragma once
#include <vector>

#include "common/measurement_system.h"
#include "platform/core/data_asset.h"
#include "platform/core/serializer.h"

namespace mw {

// Game-wide options: speed units, the layer AI drivers see vehicles on, the spawnable vehicles.
class GameSettings : public DataAsset {
    MW_TYPE(GameSettings)
public:
    MeasurementSystem EnumMeasurementSystem = MeasurementSystem::KM;
    int LayerForAiDetection = 0;
    std::vector<Prefab> AvailableVehicles;

    // True on a phone or tablet build.
    static bool IsMobilePlatform();

    template <class R>
    static void Reflect(R& r) {
        r.Field("EnumMeasurementSystem", &GameSettings::EnumMeasurementSystem)
            .Field("LayerForAiDetection", &GameSettings::LayerForAiDetection)
            .Field("AvailableVehicles", &GameSettings::AvailableVehicles);
    }
};

}  // namespace mw
