/*
 * Builds scene objects from parsed JSON in two passes. The first creates objects and components,
 * expanding templates in place, and queues each component's fields. The second reads the queued
 * fields and then runs the components' own checks, so a reference may name an object that appears
 * later in the file. Build wraps both passes in a scene batch, which it ends to wake the objects,
 * or discards after a failure or a check-only run. The queue points into the parsed JSON, which
 * must therefore outlive the second pass.
 */
#include "platform/core/data_loader.h"

#include <functional>

#include "platform/core/layers.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"

namespace mw {

namespace {

// Resolves reference paths for the objects built from one file (a scene or one template instance).
struct ReferenceScope {
    std::vector<GameObject*> roots;  // of a scene file
    GameObject* templateRoot = nullptr;

    // Returns nullptr when nothing matches. Inside a template the path is searched from the
    // template's root. In a scene the first segment picks a root by name and the rest is searched
    // below it: "Canvas/WinScreen" looks for "WinScreen" under the root "Canvas".
    GameObject* Resolve(const std::string& path) const {
        if (templateRoot) {
            if (path.empty() || path == ".") return templateRoot;
            Transform* t = templateRoot->transform()->Find(path);
            return t ? t->gameObject() : nullptr;
        }
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name() != head) continue;
            if (slash == std::string::npos) return root;
            // Roots may share a name, so a miss below this one moves on to the next root with that
            // name.
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
};

// One component whose fields are still to be read, with what is needed to read them after the
// build calls have returned. json is borrowed, while the shared scope stays alive through this
// entry.
struct PendingFields {
    Component* component;
    const Json* json;
    std::string file;
    std::string objectPath;
    std::shared_ptr<ReferenceScope> scope;
};

std::string PathOf(const GameObject* object) {
    std::string path = object->name();
    for (GameObject* p = object->parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
    return path;
}

class Builder {
public:
    Builder(Scene& scene, Resources& resources) : scene_(scene), resources_(resources) {}

    GameObject* BuildObject(const Json& json, Transform* parent, const std::string& file,
                            const std::shared_ptr<ReferenceScope>& scope, LoadContext& context) {
        if (!json.is_object()) context.Fail("expected an object, got " + json.dump().substr(0, 80));
        if (json.contains("name") && !json["name"].is_string()) context.Fail("\"name\" must be a text");
        std::string name = json.value("name", std::string("GameObject"));
        context.PushObject(name);
        // Counts the BuildObject calls in progress, including those made through BuildTemplate.
        ++nesting_;
        GameObject* object;
        if (json.contains("template")) {
            object = BuildTemplate(json["template"], parent, context);
            // Without a "name" key here, the template root keeps the name from its own file
            // instead of the "GameObject" default.
            if (json.contains("name")) object->SetName(name);
        } else {
            object = scene_.CreateObject(name, parent);
        }
        // An object with a "template" key is returned by an inner BuildObject call at a deeper
        // nesting, so recording at level 1 lists it once. It is recorded before its keys,
        // components and children are read, so that a failure in those still finds it in top().
        if (nesting_ == 1) top_.push_back(object);
        // For a template, the inner call has already applied the template's own keys, so the keys
        // given here win. Components and children listed here are added to those of the template,
        // and their references resolve in the including file's scope.
        ApplyObjectKeys(*object, json, context);
        if (json.contains("components")) {
            const Json& components = json["components"];
            if (!components.is_array()) context.Fail("\"components\" must be a list");
            for (size_t i = 0; i < components.size(); ++i) AddComponent(*object, components[i], file, scope, context);
        }
        if (json.contains("children")) {
            const Json& children = json["children"];
            if (!children.is_array()) context.Fail("\"children\" must be a list");
            for (const Json& child : children) BuildObject(child, object->transform(), file, scope, context);
        }
        --nesting_;
        context.PopObject();
        return object;
    }

    GameObject* BuildTemplate(const Json& nameJson, Transform* parent, LoadContext& context) {
        if (!nameJson.is_string()) context.Fail("\"template\" must name a template");
        std::string name = nameJson.get<std::string>();
        // Stops a template that includes itself before the recursion exhausts the stack: 32 levels
        // pass, the 33rd fails.
        if (++depth_ > 32) context.Fail("templates nest too deeply (a template including itself?)");
        const Json* json = nullptr;
        try {
            json = &resources_.Template(name);
        } catch (const DataError& e) {
            // Reported again through the including context. The code below dereferences json, so
            // it relies on Fail not returning.
            context.Fail(e.what());
        }
        std::string file = resources_.TemplatePath(name);
        auto scope = std::make_shared<ReferenceScope>();
        LoadContext inner(file, &resources_);
        GameObject* root = BuildObject(*json, parent, file, scope, inner);
        // Set after the template's components were queued with this scope. That is early enough,
        // because paths are not resolved until ReadAllFields.
        scope->templateRoot = root;
        --depth_;
        return root;
    }

    // Call once, after everything is built. The checks have a loop of their own so that
    // CheckLoaded runs when the fields of every queued component are filled in, not just its own.
    void ReadAllFields() {
        for (const PendingFields& p : pending_) {
            LoadContext context = ContextOf(p);
            const TypeInfo& type = p.component->type();
            FieldScope typeScope(context, type.name);
            // AddComponent has already used "type" and "enabled", so they are passed as keys apart
            // from the type's fields.
            ReadRecord(type.cast(p.component), type, *p.json, context, {"type", "enabled"});
        }
        for (const PendingFields& p : pending_) {
            LoadContext context = ContextOf(p);
            FieldScope typeScope(context, p.component->type().name);
            p.component->CheckLoaded(context);
        }
    }

    // The outermost objects built, whose subtrees hold everything else.
    const std::vector<GameObject*>& top() const { return top_; }

private:
    // Recreates the error position and reference lookup for one queued component, since the
    // contexts used while building may be gone. The lambda holds its own share of the scope.
    LoadContext ContextOf(const PendingFields& p) const {
        LoadContext context(p.file, &resources_);
        context.PushObject(p.objectPath);
        auto scope = p.scope;
        context.resolveObject = [scope](const std::string& path) { return scope->Resolve(path); };
        return context;
    }

    // Reads json[key] as a T, when present, and hands it to apply.
    template <class T, class Apply>
    static void ReadKey(const Json& json, const char* key, LoadContext& context, Apply&& apply) {
        // A missing key leaves the object's current value, which may come from a template.
        if (!json.contains(key)) return;
        FieldScope f(context, key);
        T value{};
        Serializer<T>::Read(value, json[key], context);
        apply(std::move(value));
    }

    void ApplyObjectKeys(GameObject& object, const Json& json, LoadContext& context) {
        static const std::vector<std::string> known = {"name",  "tag",        "layer",    "active",  "position",
                                                       "rotation", "scale",   "components", "children", "template"};
        // Catches misspelled keys. The list includes "name", "components", "children" and
        // "template", which BuildObject handles itself.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                context.Fail("unknown key \"" + it.key() + "\"");
        ReadKey<std::string>(json, "tag", context, [&object](std::string tag) { object.SetTag(std::move(tag)); });
        if (json.contains("layer")) {
            FieldScope f(context, "layer");
            const Json& layer = json["layer"];
            int value = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>())
                                          : static_cast<int>(ReadInteger(layer, 0, Layers::kCount - 1, context));
            // A number has already been limited to 0 through kCount - 1, so a negative value comes
            // from an unknown name and the layer is known to be text here.
            if (value < 0) context.Fail(Layers::UnknownLayer(layer.get<std::string>()));
            object.SetLayer(value);
        }
        Transform* t = object.transform();
        ReadKey<Vector3>(json, "position", context, [t](Vector3 p) { t->SetLocalPosition(p); });
        ReadKey<Quaternion>(json, "rotation", context, [t](Quaternion q) { t->SetLocalRotation(q); });
        ReadKey<Vector3>(json, "scale", context, [t](Vector3 s) { t->SetLocalScale(s); });
        ReadKey<bool>(json, "active", context, [&object](bool active) { object.SetActive(active); });
    }

    void AddComponent(GameObject& object, const Json& json, const std::string& file,
                      const std::shared_ptr<ReferenceScope>& scope, LoadContext& context) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
            context.Fail("a component needs a \"type\", got " + json.dump().substr(0, 80));
        std::string typeName = json["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        // A registered type without createComponent cannot be attached to an object, so it is
        // reported like an unknown one.
        if (!type || !type->createComponent) context.Fail("unknown component type '" + typeName + "'");
        Component* component = object.AddComponent(typeName);
        if (json.contains("enabled")) {
            FieldScope f(context, typeName + ".enabled");
            bool enabled = true;
            Serializer<bool>::Read(enabled, json["enabled"], context);
            // Set while the batch is still open, before Build wakes the objects.
            component->SetEnabled(enabled);
        }
        // Stores the address of the JSON element, so the document must not be moved or changed
        // before ReadAllFields.
        pending_.push_back({component, &json, file, PathOf(&object), scope});
    }

    Scene& scene_;
    Resources& resources_;
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> top_;
    int depth_ = 0;
    int nesting_ = 0;
};

enum class Then { Wake, Discard };

// Runs build and the field pass as one unit: an exception from either discards the batch and is
// rethrown to the caller. Waking happens outside the try block, so an exception from EndBatch does
// not lead to a discard.
void Build(Scene& scene, const std::function<void(Builder&)>& build, Builder& builder, Then then = Then::Wake) {
    scene.BeginBatch();
    try {
        build(builder);
        builder.ReadAllFields();
    } catch (...) {
        scene.DiscardBatch(builder.top());
        throw;
    }
    if (then == Then::Wake) {
        scene.EndBatch(builder.top());
    } else {
        scene.DiscardBatch(builder.top());
    }
}

void BuildSceneFile(Builder& b, Resources& resources, const std::string& path, const Json& json) {
    auto scope = std::make_shared<ReferenceScope>();
    LoadContext context(path, &resources);
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
        context.Fail("a scene file is {\"objects\": [...]}");
    for (const Json& object : json["objects"]) {
        GameObject* root = b.BuildObject(object, nullptr, path, scope, context);
        // Roots are added as they are built, yet the first object may refer to the last, since
        // lookups wait until the list is complete.
        scope->roots.push_back(root);
    }
}

}  // namespace

void DataLoader::LoadScene(Scene& scene, Resources& resources, const std::string& path) {
    // Parsed before the batch opens, so a file that cannot be parsed leaves the scene untouched.
    // The local also keeps the queued JSON pointers valid throughout Build.
    Json json = Resources::ParseFile(path);
    Builder builder(scene, resources);
    Build(scene, [&](Builder& b) { BuildSceneFile(b, resources, path, json); }, builder);
}

GameObject* DataLoader::InstantiateTemplate(Scene& scene, Resources& resources, const std::string& name,
                                            Transform* parent) {
    Builder builder(scene, resources);
    GameObject* root = nullptr;
    Build(
        scene,
        [&](Builder& b) {
            LoadContext context("template '" + name + "'", &resources);
            // BuildTemplate expects the value of a "template" key, so the name is wrapped as JSON
            // text. Just the string is read from this temporary, and no queued entry points to it.
            root = b.BuildTemplate(Json(name), parent, context);
        },
        builder);
    return root;
}

void DataLoader::CheckScene(Resources& resources, const std::string& path) {
    Json json = Resources::ParseFile(path);
    // A separate scene takes the objects, so a check leaves the scenes in use alone. Declared
    // before the builder, which keeps a reference to it.
    Scene scratch("check", -1);
    Builder builder(scratch, resources);
    Build(scratch, [&](Builder& b) { BuildSceneFile(b, resources, path, json); }, builder, Then::Discard);
}

void DataLoader::CheckTemplate(Resources& resources, const std::string& name) {
    Scene scratch("check", -1);
    Builder builder(scratch, resources);
    Build(
        scratch,
        [&](Builder& b) {
            LoadContext context("template '" + name + "'", &resources);
            b.BuildTemplate(Json(name), nullptr, context);
        },
        builder, Then::Discard);
}

// Goes through assets, templates and then scenes, and the first exception ends the run. A template
// is checked by itself even if no listed scene uses it.
void DataLoader::CheckAll(Resources& resources, const std::vector<std::string>& buildScenes) {
    for (const std::string& name : resources.AssetNames()) resources.LoadAssetOrThrow(name);
    for (const std::string& name : resources.TemplateNames()) CheckTemplate(resources, name);
    for (const std::string& name : buildScenes) {
        std::string path = resources.ScenePath(name);
        if (path.empty()) throw DataError("scene '" + name + "' has no file under " + resources.assetDir() + "/scenes");
        CheckScene(resources, path);
    }
}

}  // namespace mw
