/*
 * Keeps the layer matrix symmetric by writing each pair into both rows, so the order of two layers
 * never matters.
 */
#include "platform/physics/physics_settings.h"

namespace mw {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

void PhysicsSettings::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers outside 0 to 31 are ignored; they have no row, and the shift would be undefined.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    uint32_t bitB = 1u << layerB, bitA = 1u << layerA;
    ignored_[layerA] = ignore ? ignored_[layerA] | bitB : ignored_[layerA] & ~bitB;
    ignored_[layerB] = ignore ? ignored_[layerB] | bitA : ignored_[layerB] & ~bitA;
}

bool PhysicsSettings::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (ignored_[layerA] >> layerB & 1u) != 0;
}

}  // namespace mw
