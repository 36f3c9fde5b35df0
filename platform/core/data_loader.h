#pragma once
#include <string>
#include <vector>

#include "platform/core/type_registry.h"

namespace mw {

class GameObject;
class Resources;
class Scene;
class Transform;

// Builds objects from scene files and templates.
//   object: {"name", "tag", "layer" (number or name), "active", "position", "rotation" (Euler degrees),
//            "scale", "components": [{"type": "Name", "enabled": true, fields...}], "children": [objects],
//            "template": "Name" (builds the template here; the keys above override its root)}
//   scene file: {"objects": [objects]}; template file: one object.
// References between objects are paths from the file's roots ("Canvas/WinScreen/NextLevelButton");
// inside a template, from the template's root ("" names the root itself).
class DataLoader {
public:
    // Builds a scene file into the scene and wakes its objects. Throws DataError; nothing stays built then.
    static void LoadScene(Scene& scene, Resources& resources, const std::string& path);
    // Builds a template under parent (or as a root) and wakes it. Throws DataError.
    static GameObject* InstantiateTemplate(Scene& scene, Resources& resources, const std::string& name,
                                           Transform* parent);

    // Builds a scene file or a template as a load would, reading every field, and
    // throws it away without waking anything. Throws DataError.
    static void CheckScene(Resources& resources, const std::string& path);
    static void CheckTemplate(Resources& resources, const std::string& name);
    // Every file a run can load: every data asset, every template and every scene of the
    // build. Throws the first DataError, which names the file, the object and the field.
    static void CheckAll(Resources& resources, const std::vector<std::string>& buildScenes);
};

}  // namespace mw
