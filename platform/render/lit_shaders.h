#pragma once
#include <array>
#include <memory>

namespace mw {

class ShaderProgram;

// The lit mesh shader, built on first use in the variant a frame needs: a software rasteriser
// pays per pixel for every feature compiled in, even one a uniform turns off.
class LitShaders {
public:
    // Fog is reckoned at the vertices, for faces small enough to interpolate it; with PixelFog at
    // every pixel.
    enum Feature : unsigned { Shadows = 1, PointLights = 2, Textured = 4, Fog = 8, PixelFog = 16 };
    static constexpr unsigned kAllFeatures = Shadows | PointLights | Textured | Fog | PixelFog;
    static constexpr int kMaxPointLights = 8;

    LitShaders();  // builds the variants with every feature, fog either way, so valid() speaks for all
    ~LitShaders();
    LitShaders(const LitShaders&) = delete;
    LitShaders& operator=(const LitShaders&) = delete;

    bool valid() const;
    ShaderProgram& For(unsigned features);

private:
    std::array<std::unique_ptr<ShaderProgram>, kAllFeatures + 1> variants_;
};

}  // namespace mw
