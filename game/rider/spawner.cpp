#include "game/rider/spawner.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"

namespace mw {
MW_REGISTER_TYPE(Spawner);

// Without points or a template there is nothing to spawn: said once, then the spawner rests.
void Spawner::Start() {
    if (points.empty()) Log::Error(Log::Cat("[", gameObject()->name(), "] Spawner without points: spawns nothing"));
    if (!prefab) Log::Error(Log::Cat("[", gameObject()->name(), "] Spawner without a prefab: spawns nothing"));
    if (points.empty() || !prefab) SetEnabled(false);
}

void Spawner::Update() {
    timer += Time::deltaTime();
    if (timer < dilayToSpawn) return;
    Spawn();
    timer = 0.0f;
    ammountEnemys += 1;
}

void Spawner::FixedUpdate() {
    if (ammountEnemys >= kCrowdLimit && dilayToSpawn < kFastSeconds) dilayToSpawn = kSlowSeconds;
}

// A point removed since is skipped this time round.
void Spawner::Spawn() {
    Transform* point = points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))];
    if (point) Instantiate(prefab, point->position(), point->rotation());
}

}  // namespace mw
