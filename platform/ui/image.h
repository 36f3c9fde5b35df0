#pragma once
#include <memory>

#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"

namespace mw {

class Texture;

// A coloured rectangle, optionally textured by a sprite, optionally filled only in part.
class Image : public Graphic {
    MW_TYPE(Image)
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    std::shared_ptr<Texture> sprite;  // data: the name of a PNG under textures/
    Type imageType = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial

    template <class R>
    static void Reflect(R& r) {
        ReflectGraphic(r);
        r.Field("sprite", &Image::sprite)
            .Field("imageType", &Image::imageType)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillClockwise", &Image::fillClockwise);
    }

    void Draw(DrawList2D& list, UiSystem& ui) override;

private:
    void DrawLinearFill(DrawList2D& list, const RectTransform& rt, float fill) const;
    void DrawRadialFill(DrawList2D& list, const RectTransform& rt, float fill);
    // The angles in degrees (counter-clockwise from +x) the radial fill sweeps from and to.
    void RadialSweep(float fill, float& from, float& to) const;
    // A copy of the sprite with the pixels outside the radial fill made transparent.
    const std::shared_ptr<Texture>& RadialMask(float fill);

    std::shared_ptr<Texture> mask_;
    const Texture* maskSource_ = nullptr;
    float maskFill_ = -1.0f;
};

}  // namespace mw
