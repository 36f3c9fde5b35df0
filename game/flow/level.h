#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// The root of a level layout: the points where its gates stand, in order.
class Level : public Component {
    MW_TYPE(Level)
public:
    std::vector<Ref<Transform>> pointsGates;

    const std::vector<Ref<Transform>>& GetPoints() const { return pointsGates; }

    void CheckLoaded(const LoadContext& context) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("pointsGates", &Level::pointsGates);
    }
};

}  // namespace mw
