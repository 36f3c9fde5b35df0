#pragma once
#include <array>
#include <cstdint>

#include "platform/core/scene_world.h"
#include "platform/math/vector3.h"

namespace mw {

// Engine-wide physics settings, kept across scenes: gravity, the layer collision matrix,
// whether queries hit triggers by default.
class PhysicsSettings : public EngineSystem {
public:
    Vector3 gravity = Vector3(0, -9.81f, 0);
    bool queriesHitTriggers = true;

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const { return !GetIgnoreLayerCollision(layerA, layerB); }

private:
    std::array<uint32_t, 32> ignored_{};  // bit b of row a: layers a and b do not collide
};

}  // namespace mw
