#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/math/color.h"

namespace mw {

class Texture;

// How a surface is shaded: flat colour (times vertex colour and texture), an emission
// added on top, and whether it is blended (transparent) or opaque.
// Named colours "_Color" and "_EmissionColor" are color and emissionColor.
class Material {
public:
    std::string name;
    Color color = Color::white();
    Color emissionColor = Color::black();
    std::shared_ptr<Texture> mainTexture;
    bool transparent = false;
    bool lit = true;  // false: colour only, no sun or ambient

    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace mw
