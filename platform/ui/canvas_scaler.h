#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector2.h"

namespace mw {

// How a canvas converts canvas units to screen pixels.
class CanvasScaler : public Component {
    MW_TYPE(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0: scale by width, 1: by height, between: a logarithmic blend

    template <class R>
    static void Reflect(R& r) {
        r.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("scaleFactor", &CanvasScaler::scaleFactor)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }

    // Screen pixels per canvas unit on a screen of that size.
    float ScaleFor(Vector2 screenPixels) const;
};

}  // namespace mw
