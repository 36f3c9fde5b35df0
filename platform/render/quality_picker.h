#pragma once
#include <functional>
#include <vector>

#include "platform/core/scene_world.h"

namespace mw {

// Picks the graphics quality level once, from the frame rate of the first second of frames in a
// window: one level lower when that second is too slow for the target rate, never higher (the first
// second, a loading screen or the lobby, is lighter than a level). Nothing is picked when a level was chosen (the player's stored choice, or the quality command). A window
// feeds each frame's work; a headless run, whose clock is simulated, is fed a rate (quality measured).
class QualityPicker : public EngineSystem {
public:
    static QualityPicker& Get();  // of the current engine

    double measureSeconds = 1.0;  // s of frames, the first ones, that the rate is measured over
    float lowerBelow = 0.9f;      // a rate under this share of the target rate: one level lower

    // Applies the level; nothing is picked after it.
    void Choose(int level);
    bool chosen() const { return chosen_; }
    bool picked() const { return picked_; }
    // One frame's work in seconds, the wait for the target frame rate left out; picks once the
    // frames fed cover measureSeconds.
    void AddFrame(double workSeconds);
    // Picks from that many frames per second (rounded to 0.1); false when a level was chosen or
    // picked before, which it keeps.
    bool PickFrom(double framesPerSecond);
    // Told the rate when the frames fed make a pick (the recorder writes it as a command).
    void SetOnPicked(std::function<void(double framesPerSecond)> onPicked) { onPicked_ = std::move(onPicked); }

private:
    std::vector<double> frames_;
    double measured_ = 0.0;
    bool chosen_ = false;
    bool picked_ = false;
    std::function<void(double)> onPicked_;
};

}  // namespace mw
