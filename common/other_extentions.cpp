/*
 * Switches objects on or off and sets the layer of whole hierarchies, doing nothing when handed a
 * null pointer.
 */
#include "common/other_extentions.h"

#include "platform/core/game_object.h"

namespace mw {

void OtherExtentions::SetActive(Component* component, bool value) {
    if (component) component->gameObject()->SetActive(value);
}

void OtherExtentions::SetLayerRecursively(GameObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    Transform* t = object->transform();
    // Each child repeats the same steps, so recursion goes as deep as the hierarchy.
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

}  // namespace mw
