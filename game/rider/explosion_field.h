#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

class Enemy;

// The short-lived area of a blast: every enemy whose contact with it begins takes kDamage, once.
class ExplosionField : public Component {
    MW_TYPE(ExplosionField)
public:
    static constexpr int kDamage = 10;
    static constexpr float kLifeSeconds = 0.2f;  // game time

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R&) {}

private:
    std::vector<Ref<Enemy>> hit_;
};

}  // namespace mw
