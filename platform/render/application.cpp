/*
 * Reads and stores the frame rate target in the shared DisplaySettings, turning zero and negative
 * requests into -1.
 */
#include "platform/render/application.h"

#include "platform/render/display_settings.h"

namespace mw {

int Application::targetFrameRate() { return DisplaySettings::Get().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
    DisplaySettings::Get().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

}  // namespace mw
