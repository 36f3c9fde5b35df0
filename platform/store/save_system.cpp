/*
 * Builds the save store and the settings on one folder.
 */
#include "platform/store/save_system.h"

#include "platform/core/engine.h"
#include "platform/store/save_folder.h"

namespace mw {

SaveSystem::SaveSystem(const std::filesystem::path& saveFolder)
    : folder_(saveFolder), store_(saveFolder), settings_(saveFolder) {}

SaveSystem& SaveSystem::Get() {
    Engine& engine = Engine::Current();
    // A system added earlier wins, so another folder must be set up before the first use.
    if (SaveSystem* system = engine.FindSystem<SaveSystem>()) return *system;
    return engine.AddSystem<SaveSystem>(SaveFolder::Prepare(""));
}

}  // namespace mw
