#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// Lifts the "+N" label it sits on from where it appeared and removes it 0.7 s later (real time),
// whatever the rise's length.
class UIMoney : public Component {
    MW_TYPE(UIMoney)
public:
    static constexpr float kRiseBy = 83.0f;          // canvas units (local y) above where it appeared
    static constexpr float kMinRiseSeconds = 0.7f;
    static constexpr float kMaxRiseSeconds = 1.5f;
    static constexpr float kLifeSeconds = 0.7f;       // real time

    void Start() override;

    template <class R>
    static void Reflect(R&) {}
};

}  // namespace mw
