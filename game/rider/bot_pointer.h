#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// Marks an object (an enemy group, a boss) that wants an arrow at the screen's edge while it is out of view.
class BotPointer : public Component {
    MW_TYPE(BotPointer)
public:
    // Takes the arrow away; later calls do nothing.
    void Remove();

    void Start() override;
    void OnDestroy() override { Remove(); }

    template <class R>
    static void Reflect(R&) {}

private:
    bool removed_ = false;
};

}  // namespace mw
