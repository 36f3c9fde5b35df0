/*
 * Owns the window, the offscreen framebuffers and the scene and overlay renderers, and turns the
 * engine's render phase into a finished image. RenderFrame draws into a framebuffer of the
 * window's size and resolves it when multisampled; Present copies that image to the window, and
 * ReadPixels reads the same image back for screenshots. Because the image stays offscreen,
 * headless runs and windowed ones share the drawing path and differ only in presenting and pacing.
 * OnPhase sets the order: draw, present, report the frame's time to the quality picker, then wait
 * for the target rate. The GL objects need the window's context, so they are made after the window
 * and freed before it.
 */
#include "platform/render/render_system.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/display_settings.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/overlay_renderer.h"
#include "platform/render/quality_picker.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/window.h"
#include "platform/render/window_event_pump.h"

namespace mw {

RenderSystem* RenderSystem::Create(const RenderConfig& config, Engine& engine) {
    std::string error;
    std::unique_ptr<Window> window = Window::Open(config, error);
    if (!window) {
        Log::Error("Renderer: " + error);
        return nullptr;
    }
    // Taken before the move empties the pointer. The Window itself stays where it is on the heap,
    // so the reference holds for the error text and the event pump.
    Window& raw = *window;
    RenderSystem& system = engine.AddSystem<RenderSystem>(std::move(window), config);
    // On this path the system has already been added to the engine, but valid_ is false and
    // OnPhase therefore returns without drawing. The event pump is not added.
    if (!system.valid_) {
        Log::Error("Renderer: the shaders did not build on " + raw.glRenderer() + "; nothing will be drawn");
        return nullptr;
    }
    engine.AddSystem<WindowEventPump>(raw);
    return &system;
}

RenderSystem* RenderSystem::Create(const RenderConfig& config) { return Create(config, Engine::Current()); }

RenderSystem* RenderSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
}

// The members are initialised in the order the header declares them, and that order matters: the
// window brings the GL context, the resources need the context, both renderers take the resources,
// and valid_ asks both renderers.
RenderSystem::RenderSystem(std::unique_ptr<Window> window, RenderConfig config)
    : window_(std::move(window)),
      config_(std::move(config)),
      resources_(std::make_unique<GpuResources>()),
      scene_(std::make_unique<SceneRenderer>(*resources_)),
      overlay_(std::make_unique<OverlayRenderer>(*resources_)),
      valid_(scene_->valid() && overlay_->valid()),
      lastPresent_(std::chrono::steady_clock::now()) {
    DisplaySettings& display = DisplaySettings::Get();
    // Reads config_ and not the parameter, which has been moved from by now.
    display.vSyncCount = config_.vsync ? 1 : 0;
    display.screenWidth = window_->drawableWidth();
    display.screenHeight = window_->drawableHeight();
}

// Releases the GL objects while window_, destroyed only after this body, still holds the context.
// The two renderers go before the resources they refer to.
RenderSystem::~RenderSystem() {
    FreeTargets();
    overlay_.reset();
    scene_.reset();
    resources_.reset();
}

void RenderSystem::AddOverlay(const DrawList2D* list) {
    // Null and repeated lists are ignored, so a list is drawn once a frame however often it is
    // added.
    if (list && std::find(overlays_.begin(), overlays_.end(), list) == overlays_.end()) overlays_.push_back(list);
}

void RenderSystem::RemoveOverlay(const DrawList2D* list) { std::erase(overlays_, list); }

// GL ignores the name 0 in these calls, so targets that were never made, such as the resolve pair
// without multisampling, need no test. Zeroing the names afterwards makes a second call harmless.
void RenderSystem::FreeTargets() {
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteRenderbuffers(1, &drawColor_);
    glDeleteRenderbuffers(1, &drawDepth_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteRenderbuffers(1, &resolveColor_);
    drawFramebuffer_ = drawColor_ = drawDepth_ = resolveFramebuffer_ = resolveColor_ = 0;
}

void RenderSystem::EnsureTargets(int width, int height, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison and stored clamped. If 8 samples are asked for and the driver
    // allows 4, samples_ holds 4 and the next frame matches; comparing the raw 8 would rebuild the
    // targets each frame.
    samples = std::min(samples, static_cast<int>(maxSamples));
    if (width == width_ && height == height_ && samples == samples_) return;
    FreeTargets();
    // Allocates for whichever renderbuffer is bound. Colour and depth both go through it because
    // attachments with different sample counts make a framebuffer incomplete.
    auto storage = [&](GLenum format) {
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glGenRenderbuffers(1, &drawColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    storage(GL_RGBA8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    storage(GL_DEPTH_COMPONENT24);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error(Log::Cat("Renderer: the ", width, "x", height, " framebuffer with ", samples,
                            " samples is incomplete"));
    // glReadPixels cannot read a multisampled framebuffer, so a second one with a single sample
    // receives the resolved colour. It needs no depth, as nothing is drawn into it.
    if (samples > 0) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
}

void RenderSystem::RenderFrame() {
    DisplaySettings& display = DisplaySettings::Get();
    // A window without any drawable area still gets a target of 1x1, since a framebuffer
    // attachment may not have a size of zero.
    int width = std::max(1, window_->drawableWidth()), height = std::max(1, window_->drawableHeight());
    display.screenWidth = width;
    display.screenHeight = height;
    // vSyncApplied_ starts at -1, so the first frame passes the setting on; after that the window
    // is told only when the count changes.
    if (display.vSyncCount != vSyncApplied_) {
        window_->SetVSync(display.vSyncCount > 0);
        vSyncApplied_ = display.vSyncCount;
    }
    EnsureTargets(width, height, QualitySettings::antiAliasing());
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, width, height);

    // The counters add up over the cameras of a frame, so they are reset once here and not in
    // SceneRenderer::Draw.
    scene_->ResetStats();
    RenderWorld* world = Engine::Current().activeScene().FindWorld<RenderWorld>();
    std::vector<Camera*> cameras = world ? Camera::allCameras() : std::vector<Camera*>{};
    // A camera clears to its sky after its shadow pass. Clearing here as well would write the whole
    // frame twice on a software renderer, where changing framebuffers carries out a pending clear.
    if (cameras.empty()) {
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Without a RenderWorld the camera list is empty, so world is not null inside this loop.
    for (Camera* camera : cameras) scene_->Draw(*world, *camera, width, height);
    stats_ = scene_->stats();
    for (const DrawList2D* list : overlays_) stats_.drawCalls += overlay_->Draw(*list, width, height);

    // Averages the samples into the resolve target. The rectangles are equal because GL does not
    // scale a multisampled blit.
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    resources_->EndFrame();
    ++framesDrawn_;
}

void RenderSystem::Finish() { glFinish(); }

void RenderSystem::Present() {
    if (window_->headless()) return;
    // The source is the size last drawn and the destination the window's size now, so a window
    // resized in between gets a stretched image for that frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ > 0 ? resolveFramebuffer_ : drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, window_->drawableWidth(), window_->drawableHeight(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_->SwapBuffers();
}

// Frames keep to a schedule of deadlines one period apart, so a sleep that wakes late is made up
// by the next one; a frame that falls more than a period behind starts the schedule again.
void RenderSystem::WaitForTargetFrameRate() {
    // At 60 frames per second the period is 16666 microseconds. With the last deadline at 100000
    // and the time now 110000, the next is 116666 and the thread sleeps 6666. At 120000 the frame
    // is more than a period late, so the deadline becomes now and there is no sleep.
    int fps = DisplaySettings::Get().targetFrameRate;
    if (fps > 0 && !window_->headless()) {
        auto period = std::chrono::microseconds(1000000 / fps);
        auto now = std::chrono::steady_clock::now();
        frameDeadline_ = now - frameDeadline_ >= period ? now : frameDeadline_ + period;
        std::this_thread::sleep_until(frameDeadline_);
    }
    // Taken after the sleep, so the time OnPhase gives the quality picker covers the work and the
    // buffer swap but not this pacing.
    lastPresent_ = std::chrono::steady_clock::now();
}

void RenderSystem::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    if (phase != FramePhase::Render || !valid_) return;
    // The exchange uses the request up, so one DrawNextFrame call yields one drawn frame. Outside
    // on-request mode the flag is not touched.
    if (drawOnRequest_ && !std::exchange(drawRequested_, false)) return;
    RenderFrame();
    // The clock has yet to count this frame. Drawn at count 41, the image is marked 42, which is
    // what ReadPixels sees once the frame has ended; if the next frame is skipped the count is 43
    // and ReadPixels draws afresh.
    imageFrameCount_ = Engine::Current().clock().frameCount + 1;
    Present();
    if (!window_->headless())
        QualityPicker::Get().AddFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - lastPresent_).count());
    WaitForTargetFrameRate();
}

std::vector<uint8_t> RenderSystem::ReadPixels(int& width, int& height) {
    int64_t frameCount = Engine::Current().clock().frameCount;
    // Draws only if there is no image yet or, in on-request mode, if the image belongs to another
    // frame. The mark set here has no + 1, because it records the count at the time of the call.
    if (framesDrawn_ == 0 || (drawOnRequest_ && imageFrameCount_ != frameCount)) {
        RenderFrame();
        imageFrameCount_ = frameCount;
    }
    width = width_;
    height = height_;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ > 0 ? resolveFramebuffer_ : drawFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<uint8_t> topDown(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so the rows are reversed: at a height of 720, row 0 goes to
    // row 719.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return topDown;
}

bool RenderSystem::Screenshot(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels = ReadPixels(width, height);
    // Blending also changes the stored alpha: a source of 0.5 over 1.0 leaves 0.5 * 0.5 + 1.0 *
    // 0.5 = 0.75, which would make the PNG partly see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the frame is opaque
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    Log::Info(Log::Cat("Screenshot: ", width, "x", height, " written to ", path));
    return true;
}

}  // namespace mw
