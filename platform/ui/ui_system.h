#pragma once
#include <cstdint>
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
class CanvasScaler;
class Graphic;
class RectTransform;
class Scene;
class Selectable;
class Slider;

// The widgets of the active scene: each frame it lays out every active canvas, sends the
// pointer events (input phase) and, when there is a renderer, fills one draw list for it (render
// phase), canvases in sorting order, widgets in hierarchy order. The widget trees are walked
// again only when the scene's hierarchy or its root canvases changed; a widget is placed again
// only when its placement or its parent's layout changed.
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
    void OnSceneUnloading(Scene& scene) override;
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
    // A widget of the kept trees, in drawing order; a canvas's root comes before its widgets.
    struct Widget {
        Ref<RectTransform> rect;
        int parent = -1;               // index of the parent widget; -1 for a canvas root
        int end = 0;                   // a root: one past the last widget of its canvas
        Canvas* canvas = nullptr;      // a root's
        const CanvasScaler* scaler = nullptr;  // a root's
        Slider* slider = nullptr;
        int firstTint = 0, endTint = 0;  // its Selectables in tints_
    };

    void LayoutAndTint();
    void KeepTrees(const std::vector<Canvas*>& roots);
    void KeepTree(GameObject& object, int parent);
    int AddWidget(RectTransform& rect, int parent, Slider* slider);
    void RootCanvases(std::vector<Canvas*>& roots) const;

    bool LayoutRoot(const Widget& root, Vector2 screen) const;
    static std::optional<Vector2> MainCameraProjection(Vector3 worldPoint);

    WorldToScreen worldToScreen_;
    DrawList2D drawList_;
    std::vector<Widget> trees_;
    std::vector<Selectable*> tints_;
    const Scene* treesScene_ = nullptr;
    uint64_t treesVersion_ = 0;
    std::vector<Canvas*> treesRoots_;
    std::vector<Canvas*> roots_;  // this layout's
    std::vector<int> widgets_;    // indices into trees_ of the last layout's widgets, in drawing order
    EventSystem eventSystem_;
    SpriteLoader sprites_;
    std::unique_ptr<Font> fonts_[2];
    bool fontsTried_[2] = {false, false};
};

}  // namespace mw
