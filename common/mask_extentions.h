#pragma once
#include "platform/math/layer_mask.h"

namespace mw {

struct MaskExtentions {
    // True when the layer's bit is set in the mask.
    static bool LayerInMask(LayerMask mask, int layer) { return mask.Contains(layer); }
};

}  // namespace mw
