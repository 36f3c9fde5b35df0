#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/load_context.h"

namespace mw {

class Component;
class DataAsset;
class Object;
using Json = nlohmann::json;

// One serialized field: read from and written to JSON on an object of the owning type.
struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, LoadContext& context)> read;
    std::function<Json(const void* object)> write;
};

using MethodCall = std::function<void(Component* self)>;
using MethodCallWithArgument = std::function<void(Component* self, const Json& argument, LoadContext& context)>;

// What the engine knows of a registered type: its name, factory, fields and named methods.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<DataAsset>()> createAsset;
    std::function<void*(Object*)> cast;  // from the engine base to the registered type
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodCall> methods;
    std::map<std::string, MethodCallWithArgument> methodsWithArgument;

    const FieldInfo* FindField(const std::string& field) const;
    const MethodCall* FindMethod(const std::string& method) const;
    const MethodCallWithArgument* FindMethodWithArgument(const std::string& method) const;
};

// The per-frame calls a component class answers; the scene calls each only on the classes that
// override it.
enum FramePass : unsigned { kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4, kAllFramePasses = 7 };

class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(const std::string& name) const;
    void Add(std::unique_ptr<TypeInfo> info);
    const TypeInfo& ComponentBase() const { return componentBase_; }
    std::vector<std::string> Names() const;
    void AddFramePasses(std::type_index type, unsigned passes) { framePasses_[type] = passes; }
    // A class registered with its passes; any other (unregistered) class gets them all.
    unsigned FramePassesOf(const Component& component) const;
    void AddKeptCallbacks(std::type_index type, uint8_t callbacks) { keptCallbacks_[type] = callbacks; }
    // The contact callbacks a registered class leaves as Component's own; none for any other class.
    uint8_t KeptCallbacksOf(const Component& component) const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, unsigned> framePasses_;
    std::unordered_map<std::type_index, uint8_t> keptCallbacks_;
    TypeInfo componentBase_ = [] {
        TypeInfo base;
        base.name = "Component";
        return base;
    }();
};

template <class T> struct Serializer;

// Passed to a type's Reflect to declare its serialized fields and named methods once:
//   template <class R> static void Reflect(R& r) { r.Field("speed", &Car::speed).Method("Go", &Car::Go); }
template <class T>
class Reflector {
public:
    explicit Reflector(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    Reflector& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another type");
        info_.fields.push_back(FieldInfo{
            name,
            [member](void* object, const Json& value, LoadContext& context) {
                Serializer<M>::Read(static_cast<T*>(object)->*member, value, context);
            },
            [member](const void* object) { return Serializer<M>::Write(static_cast<const T*>(object)->*member); }});
        return *this;
    }

    template <class C>
    Reflector& Method(const char* name, void (C::*method)()) {
        info_.methods[name] = [method](Component* self) { (static_cast<T*>(self)->*method)(); };
        return *this;
    }

    template <class C, class A>
    Reflector& Method(const char* name, void (C::*method)(A)) {
        using Argument = std::remove_cvref_t<A>;
        info_.methodsWithArgument[name] = [method](Component* self, const Json& argument, LoadContext& context) {
            Argument value{};
            Serializer<Argument>::Read(value, argument, context);
            (static_cast<T*>(self)->*method)(value);
        };
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
concept Reflectable = requires(Reflector<T>& r) { T::Reflect(r); };

// The type information of a record or registered type, built once.
template <class T>
const TypeInfo& TypeInfoOf(const char* name) {
    static const TypeInfo info = [name] {
        TypeInfo t;
        t.name = name;
        if constexpr (Reflectable<T>) {
            Reflector<T> reflector(t);
            T::Reflect(reflector);
        }
        return t;
    }();
    return info;
}

// Whether T keeps Component's empty per-frame method; a method T hides from outside counts as its own.
template <class T>
concept KeepsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T>
concept KeepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
concept KeepsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };

template <class T>
constexpr unsigned FramePassesOf() {
    return (KeepsFixedUpdate<T> ? 0u : kFixedUpdatePass) | (KeepsUpdate<T> ? 0u : kUpdatePass) |
           (KeepsLateUpdate<T> ? 0u : kLateUpdatePass);
}

// Registers a type with the registry at start-up.
template <class T>
struct TypeRegistration {
    explicit TypeRegistration(const char* name) {
        auto info = std::make_unique<TypeInfo>(TypeInfoOf<T>(name));
        if constexpr (std::is_base_of_v<Component, T>) {
            info->createComponent = [] { return std::make_unique<T>(); };
            TypeRegistry::Get().AddFramePasses(typeid(T), FramePassesOf<T>());
            TypeRegistry::Get().AddKeptCallbacks(typeid(T), KeptContactCallbacks<T>());
        }
        if constexpr (std::is_base_of_v<DataAsset, T>) info->createAsset = [] { return std::make_unique<T>(); };
        info->cast = [](Object* o) -> void* { return static_cast<T*>(o); };
        TypeRegistry::Get().Add(std::move(info));
    }
};

}  // namespace mw

// Inside a component or data asset class: its registered type.
#define MW_TYPE(Class)                                                                        \
public:                                                                                       \
    static const char* StaticTypeName() { return #Class; }                                    \
    const ::mw::TypeInfo& type() const override { return *::mw::TypeRegistry::Get().Find(#Class); } \
                                                                                              \
private:

// In the class's .cpp file: registers it by name for data files, AddComponent and Invoke.
#define MW_REGISTER_TYPE(Class) \
    static const ::mw::TypeRegistration<Class> mwRegistration##Class(#Class)
