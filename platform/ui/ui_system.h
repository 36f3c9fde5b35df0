#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene_world.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/draw_list_2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite_loader.h"

namespace mw {

class Canvas;
class Graphic;
class RectTransform;

// The widgets of the active scene: each frame it lays out every active canvas, sends the
// pointer events (input phase) and, when there is a renderer, fills one draw list for it (render
// phase), canvases in sorting order, widgets in hierarchy order.
class UiSystem : public EngineSystem {
public:
    // A shown widget, for tests and tools.
    struct WidgetInfo {
        std::string name;
        std::string path;  // "Canvas/WinScreen/NextButton"
        Rect rect;         // screen pixels
        std::string text;  // what a label shows, empty for other widgets
    };

    UiSystem();  // also adds the input system it reads
    // The current engine's UI system (added on first use).
    static UiSystem& Get();

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return 10; }  // after the input system

    // Where a world point appears on the screen, nullopt behind the camera. Unset, the main
    // camera projects; without a camera world canvases are not shown.
    using WorldToScreen = std::function<std::optional<Vector2>(Vector3 worldPoint)>;
    void SetWorldToScreen(WorldToScreen project) { worldToScreen_ = std::move(project); }

    // The screen (Screen::width/height: the window's drawable pixels). Setting it is for
    // headless runs and tests; a window sets it itself.
    void SetScreenSize(Vector2 pixels);
    Vector2 screenSize() const;

    // Lays out every active canvas of the active scene.
    void Layout();
    // Lays out and fills the draw list.
    void Draw();
    // Fills the draw list from the last layout (a renderer joining between frames draws the last one).
    void FillDrawList();
    const DrawList2D& drawList() const { return drawList_; }

    // The topmost raycast-target graphic under the point after the last layout.
    Graphic* RaycastWidget(Vector2 screenPoint) const;
    // Whether the primary pointer is down (or released this frame) over a raycast-target widget,
    // so game code can leave that touch to the widgets.
    bool IsPointerOverWidget() const;
    // Every widget shown after the last layout (active, under an active canvas), in drawing order.
    std::vector<WidgetInfo> VisibleWidgets() const;
    // Whether a widget of that name (or path suffix "Screen/Button") is shown.
    bool IsShown(const std::string& nameOrPath) const;

    EventSystem& eventSystem() { return eventSystem_; }
    SpriteLoader& sprites() { return sprites_; }
    // The bundled fonts (fonts/DejaVuSans.ttf and -Bold); nullptr when they cannot be read.
    const Font* font(bool bold);

private:
    void LayoutAndTint();
    void LayoutTree(GameObject& object, const RectTransform* parent);
    std::vector<Canvas*> RootCanvases() const;

    bool LayoutRoot(Canvas& canvas, RectTransform& root, Vector2 screen) const;
    static std::optional<Vector2> MainCameraProjection(Vector3 worldPoint);

    WorldToScreen worldToScreen_;
    DrawList2D drawList_;
    std::vector<Ref<RectTransform>> widgets_;  // in drawing order
    EventSystem eventSystem_;
    SpriteLoader sprites_;
    std::unique_ptr<Font> fonts_[2];
    bool fontsTried_[2] = {false, false};
};

}  // namespace mw
