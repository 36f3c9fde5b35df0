#pragma once
#include "platform/core/component.h"

namespace mw {

class GameObject;
class ParticleSystem;

// The end of a rocket or a mine: its explosion field and effect are left behind where it is, and
// it is removed.
class Blast {
public:
    static void Detonate(GameObject& weapon, GameObject* explosion, ParticleSystem* effect);
};

}  // namespace mw
