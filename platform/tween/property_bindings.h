#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mw {

class Component;
class GameObject;

// How to reach one animatable property of a component that this library does not know,
// such as a renderer's material colour or an image's colour.
template <class T>
struct PropertyBinding {
    std::function<Component*(GameObject&)> find;  // the component on the object, or nullptr
    std::function<T(Component&)> get;
    std::function<void(Component&, T)> set;
};

// The registry of bindings of one value type, keyed by "Component.property"
// ("Image.color", "MeshRenderer.material.color"). The libraries that define those
// components register them at start-up; clips and tween animations look them up by key.
template <class T>
class PropertyBindings {
public:
    static void Register(const std::string& key, PropertyBinding<T> binding) { map()[key] = std::move(binding); }
    static const PropertyBinding<T>* Find(const std::string& key) {
        auto it = map().find(key);
        return it == map().end() ? nullptr : &it->second;
    }
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& [key, binding] : map()) keys.push_back(key);
        return keys;
    }

private:
    static std::map<std::string, PropertyBinding<T>>& map() {
        static std::map<std::string, PropertyBinding<T>> bindings;
        return bindings;
    }
};

}  // namespace mw
