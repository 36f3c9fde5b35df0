#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// The root of a screen-space widget tree, drawn over the 3D view. Canvases draw in
// sortingOrder (lower first), then in scene order; widgets in hierarchy order.
class Canvas : public Component {
    MW_TYPE(Canvas)
public:
    int sortingOrder = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("sortingOrder", &Canvas::sortingOrder);
    }

    void Awake() override;  // adds the RectTransform a canvas needs
    // Not a root when it sits inside another canvas (then it is part of that one).
    bool isRootCanvas() const;
};

}  // namespace mw
