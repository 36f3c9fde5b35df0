/*
 * Fetches the display settings from the current engine, adding them on first use.
 */
#include "platform/render/display_settings.h"

#include "platform/core/engine.h"

namespace mw {

DisplaySettings& DisplaySettings::Get() { return Engine::Current().GetOrAddSystem<DisplaySettings>(); }

}  // namespace mw
