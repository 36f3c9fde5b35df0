#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/text_label.h"

namespace mw {

// The win screen's labels of the money earned in the level, kept current every physics step.
class Reward : public Component {
    MW_TYPE(Reward)
public:
    std::vector<Ref<TextLabel>> textRewards;

    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("textRewards", &Reward::textRewards);
    }
};

}  // namespace mw
