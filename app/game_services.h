#pragma once
#include <string>

#include "app/launch_options.h"

namespace mw {

class Engine;
class RenderSystem;

// Installs the engine-wide services of a run: input, widgets, tweens, sound, the save folder,
// analytics, and the renderer (a window, or an offscreen surface for screenshots).
class GameServices {
public:
    // True when the run should open a window: not --headless and a display exists.
    static bool WantsWindow(const LaunchOptions& options);
    // False with the reason logged when the save folder cannot be used.
    static bool Install(Engine& engine, const LaunchOptions& options);
    // The renderer, made offscreen on first need in a headless run; null without OpenGL.
    static RenderSystem* Renderer(Engine& engine);

private:
    // The speakers in a window, else a mix rendered on the clock (into --audio-out's file).
    static bool InstallSound(Engine& engine, const LaunchOptions& options);
    static void ConnectRenderer(RenderSystem& renderer);
};

}  // namespace mw
