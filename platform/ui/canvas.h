#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// The root of a widget tree, drawn over the 3D view. A screen canvas covers the screen; a world
// canvas is a rectangle (its sizeDelta) placed by its transform in the scene and projected
// onto the screen by the camera (a health bar over a character). World canvases draw first,
// then screen canvases, each group in sortingOrder (lower first), then in scene order.
class Canvas : public Component {
    MW_TYPE(Canvas)
public:
    enum class RenderMode { ScreenSpace = 0, WorldSpace = 2 };

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("renderMode", &Canvas::renderMode).Field("sortingOrder", &Canvas::sortingOrder);
    }

    void Awake() override;  // adds the RectTransform a canvas needs
    void OnEnable() override;   // joins the scene's CanvasRegistry
    void OnDisable() override;  // and leaves it
    // Not a root when it sits inside another canvas (then it is part of that one).
    bool isRootCanvas() const;
};

}  // namespace mw
