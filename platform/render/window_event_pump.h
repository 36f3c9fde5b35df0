#pragma once
#include "platform/core/scene_world.h"

namespace mw {

class Window;

// Pumps the window's events at the start of the input phase, before every other system.
class WindowEventPump : public EngineSystem {
public:
    explicit WindowEventPump(Window& window) : window_(window) {}
    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return -1000; }

private:
    Window& window_;
};

}  // namespace mw
