#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"

namespace mw {

// Spawns its template at a random one of its points every dilayToSpawn; after 300 spawns a fast
// spawner slows to one every 3 s.
class Spawner : public Component {
    MW_TYPE(Spawner)
public:
    static constexpr int kCrowdLimit = 300;        // spawns before a fast spawner slows down
    static constexpr float kFastSeconds = 2.0f;    // intervals below this count as fast
    static constexpr float kSlowSeconds = 3.0f;    // the interval after the limit

    Prefab prefab;
    std::vector<Ref<Transform>> points;
    float dilayToSpawn = 1.0f;  // s between spawns
    float timer = 0.0f;         // s since the last spawn
    int ammountEnemys = 0;      // spawned so far

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("prefab", &Spawner::prefab)
            .Field("points", &Spawner::points)
            .Field("dilayToSpawn", &Spawner::dilayToSpawn);
    }

private:
    void Spawn();
};

}  // namespace mw
