/*
 * Holds layer masks as a data asset without any behaviour of its own. Reflect hands each mask to
 * the serializer under a fixed string name, separate from the member's identifier.
 */
#pragma once
#include "platform/core/data_asset.h"
#include "platform/core/serializer.h"
#include "platform/math/layer_mask.h"

namespace mw {

// Layer masks of the vehicle scenes (editor data).
class LayerSettings : public DataAsset {
    MW_TYPE(LayerSettings)
public:
    LayerMask ResetCarTrigger;
    LayerMask RoadMask;
    LayerMask VehicleMask;

    template <class R>
    static void Reflect(R& r) {
        r.Field("ResetCarTrigger", &LayerSettings::ResetCarTrigger)
            .Field("RoadMask", &LayerSettings::RoadMask)
            .Field("VehicleMask", &LayerSettings::VehicleMask);
    }
};

}  // namespace mw
