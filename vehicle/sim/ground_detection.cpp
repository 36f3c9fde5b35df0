/*
 * Indexes the scene's ground records by kind and answers lookups through static methods that go to
 * the registered instance. AwakeSingleton builds the index; unknown kinds then fall back to the
 * default record. Ground entities are looked up once per object and remembered by instance id.
 */
#include "vehicle/sim/ground_detection.h"

#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "vehicle/sim/b.h"
#include "vehicle/sim/resources_settings.h"

namespace mw {

MW_REGISTER_TYPE(GroundDetection);

void GroundDetection::AwakeSingleton() {
    ConfigsDict.clear();
    for (const GroundConfig& config : Configs) {
        if (ConfigsDict.count(config.GroundType)) {
            Log::Error("Has duplicate type configs");
            continue;
        }
        // Points into Configs, so resizing that vector later would leave dangling pointers. The
        // first record of a kind wins.
        ConfigsDict[config.GroundType] = &config;
    }
    // Must follow the loop, as it searches the finished index. It works here because
    // Singleton::Awake registers the instance before calling AwakeSingleton.
    DefaultGroundConfig = GetGroundConfig(DefaultGroundType);
}

const GroundConfig* GroundDetection::GetDefaultGroundConfig() {
    if (!Instance()) {
        ResourcesSettings* resources = B::ResourcesSettings();
        if (resources) Instantiate(resources->DefaultGroundDetection);
        if (!Instance()) return nullptr;
        Log::Debug("GroundDetection has been created");
    }
    return Instance()->DefaultGroundConfig;
}

const GroundConfig* GroundDetection::GetGroundConfig(GroundType type) {
    GroundDetection* instance = Instance();
    if (!instance) {
        Log::Error("Scene without GroundDetection");
        return GroundConfig::Empty();
    }
    auto found = instance->ConfigsDict.find(type);
    return found != instance->ConfigsDict.end() ? found->second : instance->DefaultGroundConfig;
}

IGroundEntity* GroundDetection::GetGroundEntity(GameObject* object) {
    GroundDetection* instance = Instance();
    if (!instance) {
        Log::Error("Scene without GroundDetection");
        return nullptr;
    }
    if (!object) return nullptr;
    // A newly added entry starts null and stays so if the object has no ground entity, so a
    // component added later goes unnoticed.
    auto [entry, added] = instance->GroundsDictionary.try_emplace(object->GetInstanceID());
    if (added) entry->second = object->GetComponent<IGroundEntity>();
    return entry->second.get();
}

}  // namespace mw
