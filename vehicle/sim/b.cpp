/*
 * Asks the resources for the settings asset on each call and passes on its two sub-assets, or null
 * when the asset is absent.
 */
#include "vehicle/sim/b.h"

#include "platform/core/resources.h"
#include "vehicle/sim/settings.h"

namespace mw {

Settings* B::Settings() { return Resources::Load<::mw::Settings>("Settings"); }

GameSettings* B::GameSettings() {
    ::mw::Settings* settings = Settings();
    return settings ? settings->GameSettings : nullptr;
}

ResourcesSettings* B::ResourcesSettings() {
    ::mw::Settings* settings = Settings();
    return settings ? settings->ResourcesSettings : nullptr;
}

}  // namespace mw
