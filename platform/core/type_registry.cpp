/*
 * Looks up registered types by name, and frame passes and contact callbacks by a component's
 * runtime class. TypeRegistration objects fill the one shared registry through Add, and lookups
 * return pointers into its maps, or null for an unknown name.
 */
#include "platform/core/type_registry.h"

#include <cstdio>

#include "platform/core/component.h"

namespace mw {

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodCall* TypeInfo::FindMethod(const std::string& method) const {
    auto it = methods.find(method);
    return it == methods.end() ? nullptr : &it->second;
}

const MethodCallWithArgument* TypeInfo::FindMethodWithArgument(const std::string& method) const {
    auto it = methodsWithArgument.find(method);
    return it == methodsWithArgument.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::Get() {
    // Constructed on the first call, so registrations in different .cpp files can reach it
    // whatever order their static initializers run in.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // The first registration keeps the name; the second info is destroyed on return.
    if (types_.count(info->name)) {
        std::fprintf(stderr, "error: type '%s' registered twice\n", info->name.c_str());
        return;
    }
    std::string name = info->name;
    types_[name] = std::move(info);
}

unsigned TypeRegistry::FramePassesOf(const Component& component) const {
    // typeid gives the dynamic class, so an unregistered subclass of a registered class isn't
    // found and gets every pass.
    auto it = framePasses_.find(typeid(component));
    return it == framePasses_.end() ? kAllFramePasses : it->second;
}

uint8_t TypeRegistry::KeptCallbacksOf(const Component& component) const {
    auto it = keptCallbacks_.find(typeid(component));
    return it == keptCallbacks_.end() ? 0 : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : types_) names.push_back(name);
    return names;
}

}  // namespace mw
