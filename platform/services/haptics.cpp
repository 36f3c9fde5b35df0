/*
 * Counts every impact and plays it as controller rumble when a controller is attached. SDL's
 * controller support is started by the first pulse, not at construction. The counts also feed a
 * field of the run report.
 */
#include "platform/services/haptics.h"

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"

namespace mw {

namespace {

struct Rumble {
    Uint16 low, high;
    Uint32 milliseconds;
};

// Heavy drives the low-frequency motor at full strength (0xFFFF) for 60 ms; the other style drives
// it at about half for 35 ms.
Rumble RumbleOf(HapticStyle style) {
    return style == HapticStyle::Heavy ? Rumble{0xFFFF, 0xC000, 60} : Rumble{0x8000, 0x6000, 35};
}

const char* NameOf(HapticStyle style) { return style == HapticStyle::Heavy ? "heavy" : "medium"; }

}  // namespace

// The controller must be closed before the subsystem it came from is shut down.
Haptics::~Haptics() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystemReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Haptics& Haptics::Get() { return Engine::Current().GetOrAddSystem<Haptics>(); }

void Haptics::Impact(HapticStyle style) { Get().Pulse(style); }

int Haptics::count(HapticStyle style) { return Engine::HasCurrent() ? Get().pulses(style) : 0; }

int Haptics::totalCount() { return count(HapticStyle::Medium) + count(HapticStyle::Heavy); }

void Haptics::Pulse(HapticStyle style) {
    // Counted before a controller is looked for, so the count does not depend on hardware. The
    // enum value is the index: a third style needs a larger counts_.
    ++counts_[static_cast<size_t>(style)];
    _SDL_GameController* controller = Controller();
    bool rumbled = controller && SDL_GameControllerRumble(controller, RumbleOf(style).low, RumbleOf(style).high,
                                                          RumbleOf(style).milliseconds) == 0;
    Log::Debug(Log::Cat("haptics: ", NameOf(style), " impact", rumbled ? " (controller rumble)" : ""));
}

// The first attached game controller; looked for again while there is none.
_SDL_GameController* Haptics::Controller() {
    // Tried once per instance; after a failure each later pulse returns at the check below.
    if (!subsystemTried_) {
        subsystemTried_ = true;
        subsystemReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!subsystemReady_) Log::Debug(Log::Cat("haptics: no game-controller support (", SDL_GetError(), ")"));
    }
    if (!subsystemReady_) return nullptr;
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    // The held controller was detached: its handle is released before another one is sought.
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

namespace {

nlohmann::json HapticsReport() {
    // Asks FindSystem first, so that a run without haptics reports null instead of two zeros.
    if (!Engine::HasCurrent() || !Engine::Current().FindSystem<Haptics>()) return nullptr;
    return {{"medium", Haptics::count(HapticStyle::Medium)}, {"heavy", Haptics::count(HapticStyle::Heavy)}};
}

}  // namespace

MW_REPORT_FIELD("haptics", HapticsReport);

}  // namespace mw
