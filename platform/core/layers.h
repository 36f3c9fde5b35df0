#pragma once
#include <string>

namespace mw {

// The names of the 32 object layers, from the project file's "layers" table.
class Layers {
public:
    static int NameToLayer(const std::string& name);  // -1 if unknown
    static std::string LayerToName(int layer);        // empty if unnamed
};

}  // namespace mw
