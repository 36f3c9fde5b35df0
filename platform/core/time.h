#pragma once
#include <cstdint>

namespace mw {

// The engine's time, as game code reads it: Time::deltaTime().
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static int64_t frameCount();
    static int64_t fixedStepCount();
    static bool inFixedTimeStep();
};

}  // namespace mw
