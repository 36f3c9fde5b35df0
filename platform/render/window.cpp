/*
 * Opens an SDL window with a GL context, falling back to the offscreen driver when the default one
 * fails to start. Open works in a fixed order: video driver, GL attributes, window, context,
 * version check, then vsync. Each failure fills error and returns null. Afterwards PumpEvents
 * passes SDL's events to the listeners, and SwapBuffers presents what was drawn.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace mw {
namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Initialises SDL's video on the wanted driver; false with the reason in error.
bool StartVideo(bool headless, std::string& error) {
    // Override priority makes the hint win over an SDL_VIDEODRIVER environment variable.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = std::string("SDL video (") + (headless ? "offscreen" : "default") + " driver) failed: " + SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const RenderConfig& config, std::string& error) {
    // Offscreen is chosen when the config asks for it, or when no display variable is set and
    // SDL_VIDEODRIVER does not name a driver either.
    bool headless = config.headless || (!HasDisplay() && !std::getenv("SDL_VIDEODRIVER"));
    if (!StartVideo(headless, error)) {
        if (headless) return nullptr;
        // The first failure's text stays in error even if the offscreen attempt succeeds, so
        // callers must judge by the returned pointer.
        Log::Warning(error + "; drawing offscreen instead");
        headless = true;
        if (!StartVideo(true, error)) return nullptr;
    }
    // From here on the Window owns the started video subsystem; an early return below destroys it,
    // which releases whatever was created so far.
    std::unique_ptr<Window> window(new Window());
    window->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    window->headless_ = headless || window->driver_ == "offscreen";

    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // drawing goes to our own framebuffers

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= window->headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, flags);
    if (!window->window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window->window_));
    if (!window->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context on the ") + window->driver_ +
                " video driver: " + SDL_GetError();
        return nullptr;
    }
    // epoxy reports the version as major * 10 + minor, so 3.3 is 33 and 3.1 would print as 31 / 10
    // = 3 and 31 % 10 = 1. The query needs a current context, which SDL_GL_CreateContext has just
    // provided.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    window->glRenderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->SetVSync(config.vsync);
    Log::Info("Window: " + std::to_string(config.width) + "x" + std::to_string(config.height) + " on " +
              window->driver_ + ", " + window->glRenderer_);
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    // Balances the one successful SDL_InitSubSystem in Open; SDL counts these calls, so other
    // users of video keep it running. It comes last because the context and window depend on the
    // subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

int Window::AddEventListener(EventListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    // The post-increment returns the id just stored. Ids start at 1 and are not reused after
    // removal.
    return nextListenerId_++;
}

void Window::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT && Engine::HasCurrent()) Engine::Current().RequestQuit(0);
        // Iterating over a copy lets a listener add or remove listeners during the call. One
        // removed by an earlier listener still receives the current event, and one added starts
        // with the next.
        auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) listener(&event);
    }
}

void Window::SetVSync(bool on) {
    // Applies to the current context. A refusal is logged only when turning vsync on, and drawing
    // simply goes on without it.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) Log::Debug(std::string("vsync unavailable: ") + SDL_GetError());
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace mw
