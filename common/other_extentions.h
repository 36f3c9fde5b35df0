#pragma once

namespace mw {

class Component;
class GameObject;

struct OtherExtentions {
    // Shows or hides the component's object.
    static void SetActive(Component* component, bool value);
    // Sets the layer on the object and every descendant.
    static void SetLayerRecursively(GameObject* object, int layer);
};

}  // namespace mw
