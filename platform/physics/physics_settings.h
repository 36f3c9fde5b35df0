#pragma once
#include <array>
#include <cstdint>

#include "platform/core/scene_world.h"
#include "platform/math/vector3.h"

namespace mw {

// Engine-wide physics settings, kept across scenes: gravity, the layer collision matrix,
// whether queries hit triggers by default, and the solver's tunables. The matrix starts from the
// project file's "ignoredLayerCollisions" pairs of layer names.
class PhysicsSettings : public EngineSystem {
public:
    PhysicsSettings();

    Vector3 gravity = Vector3(0, -9.81f, 0);  // m/s²
    bool queriesHitTriggers = true;
    float contactOffset = 0.01f;         // m: contact points at most this far apart count as touching
    float sleepLinearVelocity = 0.05f;   // m/s: slower than this and sleepAngularVelocity for 2 s, a body sleeps
    float sleepAngularVelocity = 0.05f;  // rad/s
    float defaultFriction = 0.6f;        // of a collider without a material
    float bounceThreshold = 0.2f;        // m/s: contacts closing slower than this do not bounce
    int solverIterations = 10;           // constraint solver passes per physics step

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const { return !GetIgnoreLayerCollision(layerA, layerB); }

private:
    std::array<uint32_t, 32> ignored_{};  // bit b of row a: layers a and b do not collide
};

}  // namespace mw
