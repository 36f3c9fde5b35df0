/*
 * Forwards the engine's input phase to the window and ignores all other phases.
 */
#include "platform/render/window_event_pump.h"

#include "platform/render/window.h"

namespace mw {

void WindowEventPump::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    if (phase == FramePhase::Input) window_.PumpEvents();
}

}  // namespace mw
