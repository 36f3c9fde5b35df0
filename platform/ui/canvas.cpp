/*
 * Gives a canvas its RectTransform and tells outermost canvases from nested ones.
 */
#include "platform/ui/canvas.h"

#include "platform/core/serializer.h"
#include "platform/ui/rect_transform.h"

namespace mw {

MW_REGISTER_TYPE(Canvas);

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent so that it cannot find this canvas itself.
    GameObject* parent = gameObject()->parentObject();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

}  // namespace mw
