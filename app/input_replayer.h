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

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return -1000; }  // where the window's events are pumped

private:
    InputRecording recording_;
    size_t next_ = 0;
};

}  // namespace mw
