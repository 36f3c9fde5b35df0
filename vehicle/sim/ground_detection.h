#pragma once
#include <map>
#include <unordered_map>
#include <vector>

#include "vehicle/sim/ground_config.h"
#include "vehicle/sim/i_ground_entity.h"
#include "vehicle/sim/singleton.h"

namespace mw {

// The scene's registry of ground configurations and the cache of ground entities wheels touch.
class GroundDetection : public Singleton<GroundDetection> {
    MW_TYPE(GroundDetection)
public:
    GroundType DefaultGroundType = GroundType::Asphalt;
    std::vector<GroundConfig> Configs;

    // Object instance id -> its ground entity (null when it has none; cached as well).
    std::unordered_map<int, Ref<IGroundEntity>> GroundsDictionary;
    std::map<GroundType, const GroundConfig*> ConfigsDict;
    const GroundConfig* DefaultGroundConfig = nullptr;

    // The default configuration; makes the registry from the resources settings' template
    // when the scene has none. Null when the default kind has no record.
    static const GroundConfig* GetDefaultGroundConfig();
    // The record of the kind, else the default one; the empty record when the scene has no registry.
    static const GroundConfig* GetGroundConfig(GroundType type);
    // The ground entity on the object, or null; answered from the cache after the first call.
    static IGroundEntity* GetGroundEntity(GameObject* object);

    template <class R>
    static void Reflect(R& r) {
        Singleton<GroundDetection>::Reflect(r);
        r.Field("DefaultGroundType", &GroundDetection::DefaultGroundType).Field("Configs", &GroundDetection::Configs);
    }

protected:
    void AwakeSingleton() override;
};

}  // namespace mw
