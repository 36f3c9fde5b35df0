#pragma once
#include <cstdint>
#include <string>

#include "common/ground_type.h"
#include "platform/core/serializer.h"

namespace mw {

// Which surface kind a terrain texture layer stands for.
struct TerrainGroundConfig {
    std::string Caption;
    uint8_t TextureIndex = 0;
    ::mw::GroundType GroundType = GroundType::Default;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Caption", &TerrainGroundConfig::Caption)
            .Field("TextureIndex", &TerrainGroundConfig::TextureIndex)
            .Field("GroundType", &TerrainGroundConfig::GroundType);
    }
};

}  // namespace mw
