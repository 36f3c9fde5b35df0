/*
 * Makes sure a graphic has a RectTransform, so that rectTransform() finds one after Awake.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace mw {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace mw
