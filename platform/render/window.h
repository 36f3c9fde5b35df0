#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_config.h"

namespace mw {

// An SDL window with an OpenGL 3.3 core context, on screen or offscreen (headless).
// SDL events are pumped once a frame and handed to every listener as a pointer to the SDL_Event.
class Window {
public:
    using EventListener = std::function<void(const void* sdlEvent)>;

    // Opens the window and makes its context current; null with the reason in error.
    static std::unique_ptr<Window> Open(const RenderConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool headless() const { return headless_; }
    const std::string& videoDriver() const { return driver_; }
    const std::string& glRenderer() const { return glRenderer_; }
    // Size in window points and in drawable pixels (they differ on high-density screens).
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;

    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);
    // Polls SDL's events and dispatches them; a close request asks the engine to quit.
    void PumpEvents();

    void SetVSync(bool on);
    void SwapBuffers();

private:
    Window() = default;

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool headless_ = false;
    std::string driver_;
    std::string glRenderer_;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, EventListener>> listeners_;
};

}  // namespace mw
