#pragma once
#include <memory>

#include "platform/core/data_asset.h"
#include "platform/core/type_registry.h"
#include "platform/render/material.h"

namespace mw {

// A material shared between files: assets/data/**/NAME.json with
// {"type": "MaterialAsset", "color": ..., "emission": ..., "transparent": ..., "lit": ...}.
class MaterialAsset : public DataAsset {
    MW_TYPE(MaterialAsset)
public:
    Color color = Color::white();
    Color emission = Color::black();
    bool transparent = false;
    bool lit = true;

    // The one material everything naming this asset shares, made from the fields on first use.
    const std::shared_ptr<Material>& material();

    template <class R>
    static void Reflect(R& r) {
        r.Field("color", &MaterialAsset::color)
            .Field("emission", &MaterialAsset::emission)
            .Field("transparent", &MaterialAsset::transparent)
            .Field("lit", &MaterialAsset::lit);
    }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace mw
