/*
 * Builds a named template into the active scene, turning a load failure into a logged error and a
 * null result.
 */
#include "platform/core/prefab.h"

#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace mw {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    // Only DataError is handled here; other exceptions pass on to the caller.
    try {
        return DataLoader::InstantiateTemplate(engine.activeScene(), engine.resources(), prefab.name, parent);
    } catch (const DataError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

// The pose is set after the build, so it replaces the one the template gave the root. A failed
// build skips this and returns nullptr.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* object = Instantiate(prefab, parent);
    if (object) object->transform()->SetPositionAndRotation(position, rotation);
    return object;
}

}  // namespace mw
