#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// One gate of the end-of-level multiplier chain. The rider passing it opens the next; the gate whose
// index is the rider's skin ends the level and multiplies the level's money. Each acts once.
class BonusTrigger : public Component {
    MW_TYPE(BonusTrigger)
public:
    Ref<GameObject> next;  // inactive until this one is passed
    int multiplyNumber = 1;
    int index = 0;         // the skin index this gate ends the level for

    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("next", &BonusTrigger::next)
            .Field("multiplyNumber", &BonusTrigger::multiplyNumber)
            .Field("index", &BonusTrigger::index);
    }

private:
    void Multiply();

    bool used_ = false;
};

}  // namespace mw
