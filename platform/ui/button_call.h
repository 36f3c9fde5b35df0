#pragma once
#include <string>

#include "platform/core/serializer.h"

namespace mw {

class Scene;

// A call a button makes when clicked, declared in data:
//   {"target": "Managers/LevelController", "component": "LevelController", "method": "NextLevel"}
//   {"target": "Managers/LevelController", "component": "LevelController", "method": "LevelPause", "argument": true}
// The method is one the component's type registers with Reflect.
struct ButtonCall {
    std::string target;     // object path in the button's scene
    std::string component;  // registered type name
    std::string method;
    Json argument;          // null: a method without an argument
    bool hasArgument = false;

    // Makes the call; false with the error logged (naming the button) when the target is missing.
    bool Invoke(Scene& scene, const std::string& buttonName) const;
};

template <>
struct Serializer<ButtonCall> {
    static void Read(ButtonCall& value, const Json& json, LoadContext& context);
    static Json Write(const ButtonCall& value);
};

}  // namespace mw
