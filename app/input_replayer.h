#pragma once
#include <string>
#include <vector>

#include "app/input_recording.h"
#include "platform/core/scene_world.h"

namespace mw {

// Plays a recording back: the run steps each recorded frame's length, runs the commands recorded
// before it, and this system hands the frame's input to the input queue where the window would.
class InputReplayer : public EngineSystem {
public:
    explicit InputReplayer(InputRecording recording) : recording_(std::move(recording)) {}

    bool finished() const { return next_ >= recording_.frames.size(); }
    // Of the frame to play next; only while not finished.
    const std::vector<std::string>& commandsBefore() const { return recording_.frames[next_].commandsBefore; }
    double frameSeconds() const { return recording_.frames[next_].seconds; }
    // Whether the frame to play next is the last: the recording ends or the window closes in it.
    bool nextIsLast() const { return next_ + 1 >= recording_.frames.size() || recording_.frames[next_].quit; }
    // The commands recorded before the frame after the next one; only while that frame exists.
    const std::vector<std::string>& commandsAfterNext() const { return recording_.frames[next_ + 1].commandsBefore; }

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return -1000; }  // where the window's events are pumped

private:
    InputRecording recording_;
    size_t next_ = 0;
};

}  // namespace mw
