/*
 * Translates between layer numbers and names by reading the current engine's project file on each
 * call, so the answers follow whichever engine is current.
 */
#include "platform/core/layers.h"

#include "platform/core/engine.h"
#include "platform/core/resources.h"

namespace mw {

namespace {
const Json& LayerTable() {
    // Static because the function returns a reference, which must outlive the call when there is
    // no table.
    static const Json none = Json::object();
    const Json& project = Engine::Current().resources().project();
    auto layers = project.find("layers");
    return layers != project.end() && layers->is_object() ? *layers : none;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    const Json& layers = LayerTable();
    for (auto it = layers.begin(); it != layers.end(); ++it)
        if (it.value() == name) return std::stoi(it.key());
    return -1;
}

std::string Layers::UnknownLayer(const std::string& name) {
    return "unknown layer \"" + name + "\" (the layers are named in " + Engine::Current().resources().assetDir() +
           "/project.json)";
}

std::string Layers::LayerToName(int layer) {
    const Json& layers = LayerTable();
    // Keys are matched as plain decimal text: layer 3 finds "3" but not "03".
    auto it = layers.find(std::to_string(layer));
    return it == layers.end() || !it->is_string() ? std::string() : it->get<std::string>();
}

}  // namespace mw
