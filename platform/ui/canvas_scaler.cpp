/*
 * Works out a canvas's scale from the screen size, or uses the fixed factor where no ratio can be
 * formed.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/core/serializer.h"
#include "platform/math/mathf.h"

namespace mw {

MW_REGISTER_TYPE(CanvasScaler);

float CanvasScaler::ScaleFor(Vector2 screenPixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
        screenPixels.x <= 0.0f || screenPixels.y <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Twice the reference width at equal height gives logs 1 and 0; a match of 0.5 yields 2^0.5,
    // about 1.41.
    float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace mw
