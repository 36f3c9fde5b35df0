/*
 * Feeds the current recorded frame's events, text and quit into the engine in the Input phase,
 * then moves on at EndOfFrame.
 */
#include "app/input_replayer.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace mw {

void InputReplayer::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    if (finished()) return;
    const InputRecording::Frame& frame = recording_.frames[next_];
    if (phase == FramePhase::Input) {
        InputSystem& input = InputSystem::Get();
        for (const InputEvent& event : frame.events) input.Enqueue(event);
        if (!frame.text.empty()) input.EnqueueText(frame.text);
        if (frame.quit) Engine::Current().RequestQuit(0);
    } else if (phase == FramePhase::EndOfFrame) {
        // Advancing last keeps frameSeconds() and commandsBefore() on one frame throughout.
        ++next_;
    }
}

}  // namespace mw
