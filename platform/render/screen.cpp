/*
 * Reads the surface size from the display settings on each call, storing nothing.
 */
#include "platform/render/screen.h"

#include "platform/render/display_settings.h"

namespace mw {

int Screen::width() { return DisplaySettings::Get().screenWidth; }
int Screen::height() { return DisplaySettings::Get().screenHeight; }

}  // namespace mw
