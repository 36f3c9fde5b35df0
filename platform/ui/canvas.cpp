/*
 * Keeps a canvas listed in its scene's registry while it is enabled and tells root canvases from
 * nested ones.
 */
#include "platform/ui/canvas.h"

#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/rect_transform.h"

namespace mw {

MW_REGISTER_TYPE(Canvas);

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { gameObject()->scene()->GetWorld<CanvasRegistry>().Add(this); }
void Canvas::OnDisable() { gameObject()->scene()->GetWorld<CanvasRegistry>().Remove(this); }

bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject()->parentObject();
    // The search starts at the parent object so that this canvas cannot find itself.
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

}  // namespace mw
