/*
 * Turns the asset's loaded fields into one Material on first request and hands out that same
 * object afterwards.
 */
#include "platform/render/material_asset.h"

#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(MaterialAsset);

const std::shared_ptr<Material>& MaterialAsset::material() {
    // The fields are copied once; changing them later does not reach the material already made.
    if (!material_) {
        material_ = std::make_shared<Material>();
        material_->name = name();
        material_->color = color;
        material_->emissionColor = emission;
        material_->transparent = transparent;
        material_->lit = lit;
    }
    return material_;
}

}  // namespace mw
