#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// The debris of a broken piece: it leaves its parent where it stands, its pieces shrink away after
// kShrinkAfterSeconds and it is gone at kLifeSeconds.
class CrushParts : public Component {
    MW_TYPE(CrushParts)
public:
    static constexpr float kShrinkAfterSeconds = 3.5f;  // game time
    static constexpr float kShrinkSeconds = 0.8f;
    static constexpr float kLifeSeconds = 8.0f;

    std::vector<Ref<GameObject>> parts;

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("parts", &CrushParts::parts);
    }

private:
    Coroutine ShrinkParts();
};

}  // namespace mw
