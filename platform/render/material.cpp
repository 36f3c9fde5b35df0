/*
 * Gives access to material values by property name. Two colour names lead to the public fields, so
 * setting either way is the same; other names live in the maps, where colours and floats are
 * separate.
 */
#include "platform/render/material.h"

namespace mw {

void Material::SetColor(const std::string& property, Color value) {
    if (property == "_Color")
        color = value;
    else if (property == "_EmissionColor")
        emissionColor = value;
    else
        colors_[property] = value;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto found = colors_.find(property);
    // An unset name reads as clear; HasProperty tells it from a stored clear colour.
    return found != colors_.end() ? found->second : Color::clear();
}

bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || property == "_EmissionColor" || colors_.count(property) || floats_.count(property);
}

float Material::GetFloat(const std::string& property) const {
    auto found = floats_.find(property);
    return found != floats_.end() ? found->second : 0.0f;
}

}  // namespace mw
