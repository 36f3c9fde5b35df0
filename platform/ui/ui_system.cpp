/*
 * Lays out, tints, draws and hit-tests the widgets of the active scene's canvases. The input phase
 * lays out and then handles pointer events against that layout; the render phase lays out again,
 * tints and fills the draw list. Canvas trees are flattened into one array, parents before
 * children, and rebuilt only when the scene, its hierarchy version or the root canvases change.
 * Each layout lists the widgets it placed; drawing walks that list forwards and hit tests walk it
 * backwards, so what is drawn last is hit first.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/cache_folder.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/display_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace mw {
namespace {

// Builds the path from the object up to its topmost ancestor, as in "Canvas/Panel/Button".
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parentObject(); o; o = o->parentObject()) path = o->name() + "/" + path;
    return path;
}

// The object's first component of each kind (as GetComponent finds them), in one pass.
template <class... Kinds>
void FirstOfEach(const GameObject& object, Kinds*&... found) {
    // The pointers must come in as null: one already set is kept, which is how the first match
    // wins over later ones.
    for (const auto& component : object.components()) {
        if (component->isDestroying()) continue;
        ((found = found ? found : component->template As<Kinds>()), ...);
    }
}

}  // namespace

UiSystem::UiSystem() {
    // Added now, not from inside a frame phase when the pointer is first read.
    Engine::Current().GetOrAddSystem<InputSystem>();
}

UiSystem& UiSystem::Get() { return Engine::Current().GetOrAddSystem<UiSystem>(); }

void UiSystem::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    if (phase == FramePhase::Input) {
        // Must come before Process, because RaycastWidget searches the widgets and rectangles of
        // the last layout.
        Layout();
        eventSystem_.Process(*this);
    } else if (phase == FramePhase::Render) {
        // Without a renderer nothing reads the draw list: the widgets are laid out and tinted alike.
        LayoutAndTint();
        if (RenderSystem::Find()) FillDrawList();
    }
}

void UiSystem::OnSceneUnloading(Scene& /*scene*/) {
    trees_.clear();
    tints_.clear();
    widgets_.clear();
    treesRoots_.clear();
    // With no scene remembered, the next Layout rebuilds the trees even if a new scene has the
    // same address and version.
    treesScene_ = nullptr;
}

void UiSystem::RootCanvases(std::vector<Canvas*>& roots) const {
    CanvasRegistry* registry = Engine::Current().activeScene().FindWorld<CanvasRegistry>();
    if (registry)
        registry->RootCanvases(roots);
    else
        roots.clear();
}

void UiSystem::SetScreenSize(Vector2 pixels) {
    DisplaySettings& display = DisplaySettings::Get();
    display.screenWidth = static_cast<int>(pixels.x);
    display.screenHeight = static_cast<int>(pixels.y);
}

Vector2 UiSystem::screenSize() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

std::optional<Vector2> UiSystem::MainCameraProjection(Vector3 worldPoint) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Vector3 p = camera->WorldToScreenPoint(worldPoint);
    // A point at or before the near plane gets no projection; LayoutInWorld then fails and the
    // canvas is left out.
    if (p.z <= camera->nearClipPlane) return std::nullopt;
    return Vector2(p.x, p.y);
}

bool UiSystem::LayoutRoot(const Widget& root, Vector2 screen) const {
    // A projection set in worldToScreen_ takes the place of the main camera's.
    if (root.canvas->renderMode == Canvas::RenderMode::WorldSpace)
        return root.rect->LayoutInWorld(worldToScreen_ ? worldToScreen_ : WorldToScreen(&MainCameraProjection));
    root.rect->LayoutAsRoot(screen, root.scaler ? root.scaler->ScaleFor(screen) : 1.0f);
    return true;
}

void UiSystem::Layout() {
    const Scene& scene = Engine::Current().activeScene();
    RootCanvases(roots_);
    if (&scene != treesScene_ || scene.hierarchyVersion() != treesVersion_ || roots_ != treesRoots_) {
        KeepTrees(roots_);
        treesScene_ = &scene;
        treesVersion_ = scene.hierarchyVersion();
        treesRoots_ = roots_;
    }
    widgets_.clear();
    Vector2 screen = screenSize();
    for (int i = 0; i < static_cast<int>(trees_.size());) {
        const Widget& root = trees_[i];
        // Jumping to root.end passes over the whole tree: with a root at 0 and end 5, the next
        // root tried is 5. None of its widgets enter widgets_, so they are neither tinted, drawn
        // nor hit.
        if (!root.rect || !LayoutRoot(root, screen)) {
            i = root.end;
            continue;
        }
        widgets_.push_back(i);
        for (++i; i < root.end; ++i) {
            const Widget& widget = trees_[i];
            // A fill or handle below the slider comes later in the array, so it is laid out with
            // its new anchors in this same pass.
            if (widget.slider) widget.slider->UpdateVisuals();
            widget.rect->Layout(*trees_[widget.parent].rect);
            widgets_.push_back(i);
        }
    }
}

void UiSystem::KeepTrees(const std::vector<Canvas*>& roots) {
    trees_.clear();
    tints_.clear();
    for (Canvas* canvas : roots) {
        RectTransform* rect = canvas->GetComponent<RectTransform>();
        if (!rect) continue;
        // An index is kept, not a reference, because adding descendants can reallocate trees_.
        int root = AddWidget(*rect, -1, nullptr);
        trees_[root].canvas = canvas;
        trees_[root].scaler = canvas->GetComponent<CanvasScaler>();
        Transform* t = canvas->transform();
        for (int i = 0; i < t->childCount(); ++i) KeepTree(*t->GetChild(i)->gameObject(), root);
        // Known only once all descendants are in: one past the tree's last widget.
        trees_[root].end = static_cast<int>(trees_.size());
    }
}

void UiSystem::KeepTree(GameObject& object, int parent) {
    // Leaves out the whole subtree, not just this object.
    if (!object.activeInHierarchy()) return;
    RectTransform* rect = nullptr;
    Slider* slider = nullptr;
    FirstOfEach(object, rect, slider);
    // An object without a rectangle gets no entry, and its children are laid out in the nearest
    // ancestor that has one.
    if (rect) parent = AddWidget(*rect, parent, slider);
    Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) KeepTree(*t->GetChild(i)->gameObject(), parent);
}

int UiSystem::AddWidget(RectTransform& rect, int parent, Slider* slider) {
    Widget widget;
    widget.rect = &rect;
    widget.parent = parent;
    widget.slider = slider;
    // firstTint and endTint bound a half-open range in tints_: with 4 entries there already and 2
    // selectables here, they are 4 and 6.
    widget.firstTint = static_cast<int>(tints_.size());
    for (Selectable* selectable : rect.GetComponents<Selectable>()) tints_.push_back(selectable);
    widget.endTint = static_cast<int>(tints_.size());
    trees_.push_back(std::move(widget));
    return static_cast<int>(trees_.size()) - 1;
}

void UiSystem::Draw() {
    LayoutAndTint();
    FillDrawList();
}

void UiSystem::LayoutAndTint() {
    // All tints are written before anything is drawn, since a selectable's target graphic may sit
    // on another object that is drawn earlier.
    Layout();
    for (int i : widgets_) {
        const Widget& widget = trees_[i];
        if (!widget.rect) continue;
        for (int k = widget.firstTint; k < widget.endTint; ++k) tints_[k]->ApplyTint();
    }
}

void UiSystem::FillDrawList() {
    drawList_.Clear();
    for (int i : widgets_) {
        const Ref<RectTransform>& rect = trees_[i].rect;
        if (!rect) continue;
        for (Graphic* graphic : rect->GetComponents<Graphic>())
            if (graphic->isActiveAndEnabled()) graphic->Draw(drawList_, *this);
    }
}

Graphic* UiSystem::RaycastWidget(Vector2 screenPoint) const {
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
        const Ref<RectTransform>& rect = trees_[*it].rect;
        // Checked again because the object may have been destroyed or deactivated since the
        // layout.
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        if (!rect->ContainsScreenPoint(screenPoint)) continue;
        // A widget under the point with no graphic to catch it lets the search go on to those
        // beneath.
        for (Graphic* graphic : rect->GetComponents<Graphic>())
            if (graphic->raycastTarget && graphic->isActiveAndEnabled()) return graphic;
    }
    return nullptr;
}

bool UiSystem::IsPointerOverWidget() const {
    // Mere hovering does not count: button 0 must be held or just released.
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) return false;
    Vector3 pointer = Input::mousePosition();
    return RaycastWidget(Vector2(pointer.x, pointer.y)) != nullptr;
}

std::vector<UiSystem::WidgetInfo> UiSystem::VisibleWidgets() const {
    std::vector<WidgetInfo> shown;
    for (int i : widgets_) {
        const Ref<RectTransform>& rect = trees_[i].rect;
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        const TextLabel* label = rect->GetComponent<TextLabel>();
        shown.push_back({rect->gameObject()->name(), PathOf(*rect->gameObject()), rect->screenRect(),
                         label ? label->shownText() : std::string()});
    }
    return shown;
}

// Accepts a name, a full path or the end of one cut at a slash: "Panel/Button" matches
// "Canvas/Panel/Button", while "el/Button" does not.
bool UiSystem::IsShown(const std::string& nameOrPath) const {
    for (const WidgetInfo& widget : VisibleWidgets())
        if (widget.name == nameOrPath || widget.path == nameOrPath || widget.path.ends_with("/" + nameOrPath))
            return true;
    return false;
}

const Font* UiSystem::font(bool bold) {
    int i = bold ? 1 : 0;
    if (!fontsTried_[i]) {
        // Set before loading, so a font that fails is tried once and stays null instead of being
        // read again on each call.
        fontsTried_[i] = true;
        const std::string& dir = Engine::Current().resources().assetDir();
        fonts_[i] = Font::Load(dir + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"),
                               CacheFolder::Writable("fonts"));
    }
    return fonts_[i].get();
}

}  // namespace mw
