#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_world.h"
#include "platform/render/render_config.h"
#include "platform/render/scene_renderer.h"

namespace mw {

class DrawList2D;
class Engine;
class GpuResources;
class OverlayRenderer;
class Window;

// Draws the active scene every frame (in the render phase, after every other system's
// work): each enabled camera by depth, then the 2D overlays, into an offscreen
// framebuffer that is shown in the window and read back for screenshots.
class RenderSystem : public EngineSystem {
public:
    // Opens the window (or the offscreen surface) and adds the renderer to the engine;
    // null, with the reason logged, when no OpenGL 3.3 context can be had.
    static RenderSystem* Create(const RenderConfig& config, Engine& engine);
    static RenderSystem* Create(const RenderConfig& config);  // on the current engine
    // The current engine's renderer, or null when it has none (headless without drawing).
    static RenderSystem* Find();

    RenderSystem(std::unique_ptr<Window> window, RenderConfig config);  // use Create
    ~RenderSystem() override;

    Window& window() { return *window_; }
    const RenderConfig& config() const { return config_; }

    // A headless run that needs only some frames' images: the render phase then draws only the frames
    // asked for with DrawNextFrame, and a screenshot of the last frame, not drawn, draws it when taken.
    void SetDrawOnRequest(bool onRequest) { drawOnRequest_ = onRequest; }
    void DrawNextFrame() { drawRequested_ = true; }

    // Writes the last drawn frame (one is drawn first if there is none) as PNG; false with the error logged.
    bool Screenshot(const std::string& path);
    // The last frame's pixels, RGBA, top row first.
    std::vector<uint8_t> ReadPixels(int& width, int& height);

    // Lists drawn over the 3D view each frame, in the order added; the owner keeps them alive.
    void AddOverlay(const DrawList2D* list);
    void RemoveOverlay(const DrawList2D* list);

    // Draws the active scene now (the render phase calls this).
    void RenderFrame();
    // Waits until the GPU has finished every command given so far (benchmarks).
    void Finish();
    const SceneRenderer::Stats& lastFrameStats() const { return stats_; }
    int64_t framesDrawn() const { return framesDrawn_; }

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return 1000; }

private:
    void EnsureTargets(int width, int height, int samples);
    void FreeTargets();
    void Present();
    void WaitForTargetFrameRate();

    std::unique_ptr<Window> window_;
    RenderConfig config_;
    std::unique_ptr<GpuResources> resources_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<OverlayRenderer> overlay_;
    std::vector<const DrawList2D*> overlays_;

    unsigned drawFramebuffer_ = 0;  // multisampled when samples_ > 0
    unsigned drawColor_ = 0;
    unsigned drawDepth_ = 0;
    unsigned resolveFramebuffer_ = 0;  // samples_ > 0 only
    unsigned resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    int vSyncApplied_ = -1;
    int64_t framesDrawn_ = 0;
    int64_t imageFrameCount_ = -1;  // the clock's frame count once the drawn image's frame had ended
    bool drawOnRequest_ = false;
    bool drawRequested_ = false;
    SceneRenderer::Stats stats_;
    bool valid_;  // every shader built
    std::chrono::steady_clock::time_point lastPresent_;
    std::chrono::steady_clock::time_point frameDeadline_;  // the end of the frame being paced
};

}  // namespace mw
