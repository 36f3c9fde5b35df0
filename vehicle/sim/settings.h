#pragma once
#include "platform/core/data_asset.h"
#include "platform/core/serializer.h"

namespace mw {

class GameSettings;
class ResourcesSettings;

// The project-wide settings asset, loaded by the name "Settings".
class Settings : public DataAsset {
    MW_TYPE(Settings)
public:
    ::mw::GameSettings* GameSettings = nullptr;
    ::mw::ResourcesSettings* ResourcesSettings = nullptr;

    template <class R>
    static void Reflect(R& r) {
        r.Field("GameSettings", &Settings::GameSettings).Field("ResourcesSettings", &Settings::ResourcesSettings);
    }
};

}  // namespace mw
