#include "platform/core/layers.h"

#include "platform/core/engine.h"
#include "platform/core/resources.h"

namespace mw {

int Layers::NameToLayer(const std::string& name) {
    const Json& layers = Engine::Current().resources().project()["layers"];
    for (auto it = layers.begin(); it != layers.end(); ++it)
        if (it.value() == name) return std::stoi(it.key());
    return -1;
}

std::string Layers::LayerToName(int layer) {
    const Json& layers = Engine::Current().resources().project()["layers"];
    auto it = layers.find(std::to_string(layer));
    return it == layers.end() ? std::string() : it->get<std::string>();
}

}  // namespace mw
