#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_world.h"
#include "platform/store/save_store.h"
#include "platform/store/stored_settings.h"

namespace mw {

// The engine's save service: the save store and the stored settings of one save folder,
// reached by game code through the statics (SaveSystem::Save("lvlNumber", 3)).
class SaveSystem : public EngineSystem {
public:
    explicit SaveSystem(const std::filesystem::path& saveFolder);

    static SaveSystem& Get();  // the current engine's; added on first use for the default folder
    static SaveStore& Store() { return Get().store_; }
    static StoredSettings& Settings() { return Get().settings_; }

    template <class T>
    static void Save(const std::string& key, const T& value) {
        Store().Save(key, value);
    }
    template <class T>
    static T Load(const std::string& key, const T& defaultValue) {
        return Store().Load(key, defaultValue);
    }

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    SaveStore store_;
    StoredSettings settings_;
};

}  // namespace mw
