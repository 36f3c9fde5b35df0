/*
 * Keeps the table of layer pairs that ignore each other, filled at construction from the project
 * file if an engine is running. Layers outside 0..31 are ignored when set and read as colliding.
 */
#include "platform/physics/physics_settings.h"

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/resources.h"

namespace mw {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

// The project file checked the pairs when it was read: two layer names each.
PhysicsSettings::PhysicsSettings() {
    if (!Engine::HasCurrent()) return;
    const Json& project = Engine::Current().resources().project();
    auto pairs = project.find("ignoredLayerCollisions");
    if (pairs == project.end()) return;
    for (const Json& pair : *pairs)
        IgnoreLayerCollision(Layers::NameToLayer(pair[0].get<std::string>()), Layers::NameToLayer(pair[1].get<std::string>()), true);
}

void PhysicsSettings::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    uint32_t bitB = 1u << layerB, bitA = 1u << layerA;
    // Both rows are written so that the order of the arguments does not matter when reading:
    // ignoring 3 and 5 sets bit 5 of row 3 and bit 3 of row 5.
    ignored_[layerA] = ignore ? ignored_[layerA] | bitB : ignored_[layerA] & ~bitB;
    ignored_[layerB] = ignore ? ignored_[layerB] | bitA : ignored_[layerB] & ~bitA;
}

bool PhysicsSettings::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (ignored_[layerA] >> layerB & 1u) != 0;
}

}  // namespace mw
