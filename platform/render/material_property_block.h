#pragma once
#include <map>
#include <string>

#include "platform/math/color.h"

namespace mw {

class Material;

// Per-renderer overrides of material colours, without a copy of the material.
class MaterialPropertyBlock {
public:
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    // The block's colour, or fallback when the block does not set it.
    Color GetColor(const std::string& property, Color fallback = Color::clear()) const;
    bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }
    bool isEmpty() const { return colors_.empty(); }
    void Clear() { colors_.clear(); }

private:
    std::map<std::string, Color> colors_;
};

}  // namespace mw
