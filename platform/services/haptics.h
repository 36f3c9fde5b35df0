#pragma once
#include <array>
#include <cstddef>

#include "platform/core/scene_world.h"

struct _SDL_GameController;

namespace mw {

enum class HapticStyle { Medium, Heavy };

// Short impact pulses. Every pulse is logged at debug level and counted; on a machine
// with a game controller it also asks for the controller's rumble. No controller (or
// no way to look for one) is not an error.
class Haptics : public EngineSystem {
public:
    ~Haptics() override;

    static void Impact(HapticStyle style);
    // Pulses of the current engine so far, of one style or of all.
    static int count(HapticStyle style);
    static int totalCount();

    void Pulse(HapticStyle style);
    int pulses(HapticStyle style) const { return counts_[static_cast<size_t>(style)]; }
    bool hasController() const { return controller_ != nullptr; }

private:
    static Haptics& Get();
    _SDL_GameController* Controller();

    std::array<int, 2> counts_{};
    bool subsystemTried_ = false;
    bool subsystemReady_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace mw
