#pragma once
#include <string>

namespace mw {

// The names of the 32 object layers, from the project file's "layers" table
// (checked when the project file is read: numbers 0 to 31, names as text).
class Layers {
public:
    static constexpr int kCount = 32;

    static int NameToLayer(const std::string& name);  // -1 if unknown
    static std::string LayerToName(int layer);        // empty if unnamed
    // The refusal of a layer name that the project file does not list, naming that file.
    static std::string UnknownLayer(const std::string& name);
};

}  // namespace mw
