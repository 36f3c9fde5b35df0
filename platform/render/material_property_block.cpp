/*
 * Looks up a colour override with find, so asking for an unset property adds no entry.
 */
#include "platform/render/material_property_block.h"

namespace mw {

Color MaterialPropertyBlock::GetColor(const std::string& property, Color fallback) const {
    auto found = colors_.find(property);
    return found != colors_.end() ? found->second : fallback;
}

}  // namespace mw
