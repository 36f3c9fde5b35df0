/*
 * Checks a button call when data is loaded and carries it out when the button is clicked. Reading
 * rejects unknown keys, missing strings and methods the named type does not register. The target
 * object is looked up by path at each click instead, so it may appear or vanish after loading, and
 * a failed lookup is logged without throwing.
 */
#include "platform/ui/button_call.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace mw {
namespace {

Component* FindComponentOfType(const GameObject& object, const std::string& typeName) {
    // The type name must match exactly: a component of a derived type is not found under its
    // base's name.
    for (const auto& component : object.components())
        if (component->MayBeCalled(CallKind::Owned) && component->type().name == typeName) return component.get();
    return nullptr;
}

const std::string& RequireString(const Json& json, const char* key, LoadContext& context) {
    FieldScope scope(context, key);
    // Fail must not return here, because the next line reads the key unchecked.
    if (!json.contains(key) || !json[key].is_string()) context.Fail(std::string("expected the string \"") + key + "\"");
    return json[key].get_ref<const std::string&>();
}

}  // namespace

bool ButtonCall::Invoke(Scene& scene, const std::string& buttonName) const {
    auto fail = [&](const std::string& why) {
        Log::Error("Button '" + buttonName + "': " + why);
        return false;
    };
    GameObject* object = scene.Find(target, true);
    if (!object) return fail("no object '" + target + "' for " + component + "." + method);
    Component* receiver = FindComponentOfType(*object, component);
    if (!receiver) return fail("'" + target + "' has no " + component);
    const TypeInfo& type = receiver->type();
    if (!hasArgument) {
        const MethodCall* call = type.FindMethod(method);
        if (!call) return fail(component + " has no method " + method);
        (*call)(receiver);
        return true;
    }
    const MethodCallWithArgument* call = type.FindMethodWithArgument(method);
    if (!call) return fail(component + " has no method " + method + " taking an argument");
    // The argument is still JSON and is converted during the call, so object paths inside it are
    // resolved now, against the button's scene.
    LoadContext context("button '" + buttonName + "'", &Engine::Current().resources());
    context.resolveObject = [&scene](const std::string& path) { return scene.Find(path, true); };
    try {
        (*call)(receiver, argument, context);
    } catch (const DataError& e) {
        return fail(e.what());
    }
    return true;
}

void Serializer<ButtonCall>::Read(ButtonCall& value, const Json& json, LoadContext& context) {
    if (!json.is_object()) context.Fail("expected {\"target\", \"component\", \"method\", \"argument\"}, got " + json.dump());
    for (const auto& [key, item] : json.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument")
            context.Fail("unknown key \"" + key + "\" in a button call");
    value.target = RequireString(json, "target", context);
    value.component = RequireString(json, "component", context);
    value.method = RequireString(json, "method", context);
    // The key's presence decides, not its value: "argument": null still selects a method that
    // takes an argument.
    value.hasArgument = json.contains("argument");
    value.argument = value.hasArgument ? json["argument"] : Json();
    const TypeInfo* type = TypeRegistry::Get().Find(value.component);
    FieldScope scope(context, "method");
    if (!type) context.Fail("no component type named '" + value.component + "'");
    // Methods with and without an argument are looked up separately, so a name registered in one
    // form does not satisfy the other.
    bool found = value.hasArgument ? type->FindMethodWithArgument(value.method) != nullptr
                                   : type->FindMethod(value.method) != nullptr;
    if (!found)
        context.Fail(value.component + " has no method '" + value.method + "'" +
                     (value.hasArgument ? " taking an argument" : " without an argument"));
}

Json Serializer<ButtonCall>::Write(const ButtonCall& value) {
    Json out{{"target", value.target}, {"component", value.component}, {"method", value.method}};
    // Written even when it is null, so that reading it back picks the same form of method.
    if (value.hasArgument) out["argument"] = value.argument;
    return out;
}

}  // namespace mw
