#pragma once
#include <cstdint>

namespace mw {

// The engine's times for the current frame. Game times are scaled by timeScale;
// unscaled and real times are not.
struct Clock {
    double time = 0.0;            // game seconds since start (fixed time inside a physics step)
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;       // game seconds of this frame (the physics step inside one)
    float unscaledDeltaTime = 0.0f;
    double frameSeconds = 0.0;    // the frame's length as given or measured, before the maximumDeltaTime cap
    float fixedDeltaTime = 0.02f; // game seconds per physics step
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedTimeStep = false;
    double fixedAccumulator = 0.0;
    double frameTime = 0.0;        // game time of the frame, restored after the physics steps
    float frameDeltaTime = 0.0f;
};

}  // namespace mw
