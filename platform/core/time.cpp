/*
 * Gives game code static access to the clock of the current engine, which is looked up anew on
 * each call. The setters clamp their input before it reaches the clock.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace mw {

static Clock& C() { return Engine::Current().clock(); }

// Inside a fixed step this returns the fixed step length, so the same movement code works in both
// kinds of update.
float Time::deltaTime() { return C().inFixedTimeStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
// The lower limit keeps the step above zero.
void Time::SetFixedDeltaTime(float seconds) { C().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return C().timeScale; }
// Zero is allowed, negative scales become zero.
void Time::SetTimeScale(float scale) { C().timeScale = std::max(scale, 0.0f); }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup); }
int64_t Time::frameCount() { return C().frameCount; }
int64_t Time::fixedStepCount() { return C().fixedStepCount; }
bool Time::inFixedTimeStep() { return C().inFixedTimeStep; }

}  // namespace mw
