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

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parentObject(); o; o = o->parentObject()) path = o->name() + "/" + path;
    return path;
}

// The object's first component of each kind (as GetComponent finds them), in one pass.
template <class... Kinds>
void FirstOfEach(const GameObject& object, Kinds*&... found) {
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
        Layout();
        eventSystem_.Process(*this);
    } else if (phase == FramePhase::Render) {
        // Without a renderer nothing reads the draw list: the widgets are laid out and tinted alike.
        LayoutAndTint();
        if (RenderSystem::Find()) FillDrawList();
    }
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    CanvasRegistry* registry = Engine::Current().activeScene().FindWorld<CanvasRegistry>();
    return registry ? registry->RootCanvases() : std::vector<Canvas*>();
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
    if (p.z <= camera->nearClipPlane) return std::nullopt;
    return Vector2(p.x, p.y);
}

bool UiSystem::LayoutRoot(Canvas& canvas, RectTransform& root, Vector2 screen) const {
    if (canvas.renderMode == Canvas::RenderMode::WorldSpace)
        return root.LayoutInWorld(worldToScreen_ ? worldToScreen_ : WorldToScreen(&MainCameraProjection));
    const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
    root.LayoutAsRoot(screen, scaler ? scaler->ScaleFor(screen) : 1.0f);
    return true;
}

void UiSystem::Layout() {
    widgets_.clear();
    Vector2 screen = screenSize();
    for (Canvas* canvas : RootCanvases()) {
        RectTransform* root = canvas->GetComponent<RectTransform>();
        if (!root || !LayoutRoot(*canvas, *root, screen)) continue;
        widgets_.emplace_back(root);
        Transform* t = canvas->transform();
        for (int i = 0; i < t->childCount(); ++i) LayoutTree(*t->GetChild(i)->gameObject(), root);
    }
}

void UiSystem::LayoutTree(GameObject& object, const RectTransform* parent) {
    if (!object.activeInHierarchy()) return;
    RectTransform* rect = nullptr;
    Slider* slider = nullptr;
    FirstOfEach(object, rect, slider);
    if (rect) {
        if (slider) slider->UpdateVisuals();
        rect->Layout(*parent);
        widgets_.emplace_back(rect);
        parent = rect;
    }
    Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) LayoutTree(*t->GetChild(i)->gameObject(), parent);
}

void UiSystem::Draw() {
    LayoutAndTint();
    FillDrawList();
}

void UiSystem::LayoutAndTint() {
    Layout();
    for (const Ref<RectTransform>& rect : widgets_)
        if (rect)
            for (const auto& component : rect->gameObject()->components())
                if (auto* selectable = component->As<Selectable>(); selectable && !selectable->isDestroying())
                    selectable->ApplyTint();
}

void UiSystem::FillDrawList() {
    drawList_.Clear();
    for (const Ref<RectTransform>& rect : widgets_) {
        if (!rect) continue;
        for (Graphic* graphic : rect->GetComponents<Graphic>())
            if (graphic->isActiveAndEnabled()) graphic->Draw(drawList_, *this);
    }
}

Graphic* UiSystem::RaycastWidget(Vector2 screenPoint) const {
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
        if (!*it || !(*it)->gameObject()->activeInHierarchy()) continue;
        if (!(*it)->ContainsScreenPoint(screenPoint)) continue;
        for (Graphic* graphic : (*it)->GetComponents<Graphic>())
            if (graphic->raycastTarget && graphic->isActiveAndEnabled()) return graphic;
    }
    return nullptr;
}

bool UiSystem::IsPointerOverWidget() const {
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) return false;
    Vector3 pointer = Input::mousePosition();
    return RaycastWidget(Vector2(pointer.x, pointer.y)) != nullptr;
}

std::vector<UiSystem::WidgetInfo> UiSystem::VisibleWidgets() const {
    std::vector<WidgetInfo> shown;
    for (const Ref<RectTransform>& rect : widgets_) {
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        const TextLabel* label = rect->GetComponent<TextLabel>();
        shown.push_back({rect->gameObject()->name(), PathOf(*rect->gameObject()), rect->screenRect(),
                         label ? label->shownText() : std::string()});
    }
    return shown;
}

bool UiSystem::IsShown(const std::string& nameOrPath) const {
    for (const WidgetInfo& widget : VisibleWidgets())
        if (widget.name == nameOrPath || widget.path == nameOrPath || widget.path.ends_with("/" + nameOrPath))
            return true;
    return false;
}

const Font* UiSystem::font(bool bold) {
    int i = bold ? 1 : 0;
    if (!fontsTried_[i]) {
        fontsTried_[i] = true;
        const std::string& dir = Engine::Current().resources().assetDir();
        fonts_[i] = Font::Load(dir + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"),
                               CacheFolder::Writable("fonts"));
    }
    return fonts_[i].get();
}

}  // namespace mw
