#include "app/game_services.h"

#include <cstdlib>
#include <filesystem>

#include "app/window_console.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/application.h"
#include "platform/render/camera.h"
#include "platform/render/display_settings.h"
#include "platform/render/quality_picker.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/render/window_event_pump.h"
#include "platform/services/analytics.h"
#include "platform/store/save_folder.h"
#include "platform/store/save_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace mw {

namespace {

// A phone held upright; the same size headless, so a run lays out its screens alike.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
// Frames per second of a window; vsync, where the driver offers it, paces it as well.
constexpr int kTargetFrameRate = 60;
// A headless mix that is not written anywhere only times the voices (which one-shots have ended):
// mixed at the rate of the game's sounds, half the work of 44100 Hz, its voices end in the same
// frames; loops, which never end by themselves, are not mixed at all.
constexpr int kUnheardSampleRate = 22050;  // Hz

RenderConfig GameRenderConfig(bool headless) {
    RenderConfig config;
    config.width = kScreenWidth;
    config.height = kScreenHeight;
    config.headless = headless;
    return config;
}

// The player's stored quality level, where there is one, is kept: the first second's frame rate picks none.
void ApplyStoredQuality(const StoredSettings& settings) {
    if (!settings.HasKey(QualitySettings::kStoredKey)) return;
    int stored = settings.GetInt(QualitySettings::kStoredKey);
    int last = static_cast<int>(QualitySettings::names().size()) - 1;
    if (stored < 0 || stored > last)
        Log::Warning(Log::Cat(settings.filePath().string(), ": ", QualitySettings::kStoredKey, " ", stored,
                              " is no quality level (0 to ", last, "); the nearest is used"));
    QualityPicker::Get().Choose(stored);
}

// The camera is looked up on every call, so the callback keeps working when the main camera
// changes. Without a camera or a hit it returns null.
GameObject* PickWithPhysics(Vector2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(screenPoint)), hit)) return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

std::optional<Vector2> ProjectWithMainCamera(Vector3 worldPoint) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // A depth of zero or less counts as not being in front of the camera, so there is no screen
    // position to return.
    if (screen.z <= 0.0f) return std::nullopt;
    return Vector2(screen.x, screen.y);
}

}  // namespace

bool GameServices::WantsWindow(const LaunchOptions& options) {
    if (options.headless) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display; either variable alone is enough.
    return (x11 && *x11) || (wayland && *wayland);
}

bool GameServices::Install(Engine& engine, const LaunchOptions& options) {
    engine.GetOrAddSystem<InputSystem>();
    DisplaySettings& display = DisplaySettings::Get();
    display.screenWidth = kScreenWidth;
    display.screenHeight = kScreenHeight;
    UiSystem& ui = engine.GetOrAddSystem<UiSystem>();
    ui.eventSystem().SetPicker(PickWithPhysics);
    ui.SetWorldToScreen(ProjectWithMainCamera);
    engine.AddSystem<TweenSystem>();
    // Navigation meshes are cached beside the data; a scene with a NavMeshSurface gets its mesh as it loads.
    engine.GetOrAddSystem<NavSystem>().SetCacheFolder(NavMeshCache::DefaultFolder(engine.resources().assetDir()));
    if (!InstallSound(engine, options)) return false;
    try {
        SaveSystem& save = engine.AddSystem<SaveSystem>(SaveFolder::Prepare(options.saveDir));
        Analytics::SetFolder(save.folder().string());
        ApplyStoredQuality(save.Settings());
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("--save-dir: ", e.what()));
        return false;
    }
    // A replay types into the console as the recorded window did.
    if (!options.replayFile.empty()) engine.AddSystem<WindowConsole>();
    if (WantsWindow(options)) {
        Application::SetTargetFrameRate(kTargetFrameRate);
        RenderSystem* renderer = RenderSystem::Create(GameRenderConfig(false), engine);
        if (!renderer) {
            Log::Error("no window could be opened; run with --headless to play without one");
            return false;
        }
        ConnectRenderer(*renderer);
    } else if (!options.screenshotFile.empty()) {
        if (!Renderer(engine)) return false;
    }
    return true;
}

bool GameServices::InstallSound(Engine& engine, const LaunchOptions& options) {
    AudioConfig config;
    config.speakers = WantsWindow(options);
    config.outFile = options.audioOutFile;
    if (!config.speakers && config.outFile.empty()) {
        config.sampleRate = kUnheardSampleRate;
        config.mixLoops = false;
    }
    try {
        engine.AddSystem<AudioSystem>(config);
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("--audio-out: ", e.what()));
        return false;
    }
    return true;
}

RenderSystem* GameServices::Renderer(Engine& engine) {
    // Finds the window's renderer as well as an offscreen one, so repeated calls neither create a
    // second renderer nor connect the overlay twice.
    if (RenderSystem* existing = RenderSystem::Find()) return existing;
    RenderSystem* renderer = RenderSystem::Create(GameRenderConfig(true), engine);
    if (renderer) ConnectRenderer(*renderer);
    return renderer;
}

void GameServices::ConnectRenderer(RenderSystem& renderer) {
    Engine& engine = Engine::Current();
    Window& window = renderer.window();
    UiSystem& ui = UiSystem::Get();
    ui.FillDrawList();  // the frame before had no renderer to draw for
    renderer.AddOverlay(&ui.drawList());
    if (!window.headless()) {
        engine.AddSystem<WindowEventPump>(window);
        InputSystem::Get().ListenTo(window);
        engine.AddSystem<WindowConsole>();
    }
    if (WindowConsole* console = engine.FindSystem<WindowConsole>()) renderer.AddOverlay(&console->drawList());
}

}  // namespace mw
