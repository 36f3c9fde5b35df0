#pragma once

namespace mw {

class Settings;
class GameSettings;
class ResourcesSettings;

// Access to the project settings asset "Settings" (loaded once per engine by the resources).
class B {
public:
    // Null, with the error logged, when the asset is missing.
    static ::mw::Settings* Settings();
    static ::mw::GameSettings* GameSettings();
    static ::mw::ResourcesSettings* ResourcesSettings();
};

}  // namespace mw
