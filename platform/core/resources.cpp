/*
 * Turns an assets folder into a lookup of JSON files by name. Construction checks project.json and
 * records the path of each scene, template and data file without opening it. Template and
 * LoadAssetOrThrow parse a file at its first request and keep the result, so a later request costs
 * one map lookup. Errors travel as DataError, and LoadAsset is the boundary where they become a
 * log line and nullptr. The index is built once, so files added to the folder afterwards are not
 * found.
 */
#include "platform/core/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"

namespace mw {

namespace fs = std::filesystem;

Resources::Resources(std::string assetDir) : assetDir_(std::move(assetDir)) { Index(); }

namespace {
// "ignoredLayerCollisions": [["Enemy", "Enemy"], ...], pairs of named layers that never touch.
void CheckIgnoredLayerCollisions(const Json& project, LoadContext& context) {
    if (!project.contains("ignoredLayerCollisions")) return;
    FieldScope field(context, "ignoredLayerCollisions");
    const Json& pairs = project["ignoredLayerCollisions"];
    // CheckProject calls this before it checks "layers" itself. Without that key the list of
    // layers is empty, so the first name in a pair fails as unknown.
    const Json layers = project.value("layers", Json::object());
    auto named = [&](const Json& name) {
        for (const auto& [number, layer] : layers.items())
            if (layer == name) return true;
        return false;
    };
    if (!pairs.is_array()) context.Fail("expected [[\"layer\", \"layer\"], ...], got " + pairs.dump().substr(0, 80));
    for (const Json& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            context.Fail("expected a pair of layer names, got " + pair.dump().substr(0, 80));
        for (const Json& name : pair)
            if (!named(name)) context.Fail("unknown layer " + name.dump() + " (not among \"layers\")");
    }
}

// The project file: {"scenes": [names], "layers": {"0".."31": name}, "tags": [names],
// "ignoredLayerCollisions": [[name, name]]}.
void CheckProject(const Json& project, const std::string& path) {
    // The context gets no Resources, unlike the one in LoadAssetOrThrow, because the project is
    // checked before the folders are indexed.
    LoadContext context(path, nullptr);
    if (!project.is_object()) context.Fail("expected an object of project settings, got " + project.dump().substr(0, 80));
    for (const char* list : {"scenes", "tags"}) {
        if (!project.contains(list)) continue;
        FieldScope field(context, list);
        std::vector<std::string> names;
        // The list is read only for its checks and then dropped; project() hands out the raw JSON.
        Serializer<std::vector<std::string>>::Read(names, project[list], context);
    }
    CheckIgnoredLayerCollisions(project, context);
    if (!project.contains("layers")) return;
    FieldScope field(context, "layers");
    const Json& layers = project["layers"];
    if (!layers.is_object()) context.Fail("expected {\"NUMBER\": \"name\", ...}, got " + layers.dump().substr(0, 80));
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        FieldScope layer(context, it.key());
        const std::string& key = it.key();
        // Two digits at most keep std::stoi from overflowing: "07" passes, "100" and "-1" stop
        // here, and "99" is left to the comparison with Layers::kCount.
        bool digits = !key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(key) >= Layers::kCount) {
            context.Fail(Log::Cat("a layer number is 0 to ", Layers::kCount - 1, ", got \"", key, "\""));
        }
        std::string name;
        Serializer<std::string>::Read(name, it.value(), context);
    }
}
}  // namespace

void Resources::Index() {
    std::string projectPath = assetDir_ + "/project.json";
    // A missing project file counts as an empty object, which passes CheckProject.
    project_ = fs::exists(projectPath) ? ParseFile(projectPath) : Json::object();
    CheckProject(project_, projectPath);
    auto indexFolder = [&](const std::string& folder, std::map<std::string, std::string>& into) {
        fs::path root = fs::path(assetDir_) / folder;
        if (!fs::exists(root)) return;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::string name = entry.path().stem().string();
            // Names are file stems without folders, so data/a/x.json and data/b/x.json clash, and
            // the index fails rather than let one hide the other. Each folder has its own map: a
            // scene and a template may share a name.
            if (into.count(name))
                throw DataError(entry.path().string() + ": a " + folder + " asset named '" + name +
                                "' exists already at " + into[name]);
            into[name] = entry.path().string();
        }
    };
    indexFolder("scenes", scenes_);
    indexFolder("templates", templates_);
    indexFolder("data", assetFiles_);
}

static std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Json Resources::ParseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DataError(path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        size_t colon = what.rfind(": ");
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        // The library counts the failing byte from 1, while LineAndColumn takes an offset from 0.
        throw DataError(path + ": " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": malformed JSON: " + reason);
    } catch (const Json::exception& e) {
        // A number too large for any type: "number overflow parsing '1e999'".
        std::string what = e.what();
        // Drops the bracketed exception id, then takes the quoted token, here 1e999. This
        // exception carries no byte position, so the place is the token's first occurrence in the
        // text, and is left out when there is none.
        std::string reason = what.substr(what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2);
        size_t quote = reason.find('\'');
        std::string token = quote == std::string::npos ? "" : reason.substr(quote + 1, reason.rfind('\'') - quote - 1);
        size_t at = token.empty() ? std::string::npos : text.find(token);
        std::string place = at == std::string::npos ? "" : LineAndColumn(text, at) + ": ";
        throw DataError(path + ": " + place + "malformed JSON: " + reason);
    }
}

std::string Resources::ScenePath(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? std::string() : it->second;
}

std::string Resources::AssetPath(const std::string& name) const {
    auto it = assetFiles_.find(name);
    return it == assetFiles_.end() ? std::string() : it->second;
}

std::string Resources::TemplatePath(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? std::string() : it->second;
}

namespace {
std::vector<std::string> Keys(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& [name, file] : files) names.push_back(name);
    return names;
}
}  // namespace

std::vector<std::string> Resources::AssetNames() const { return Keys(assetFiles_); }

std::vector<std::string> Resources::TemplateNames() const { return Keys(templates_); }

// The returned reference stays valid while more templates are cached, since std::map does not move
// its elements.
const Json& Resources::Template(const std::string& name) {
    auto cached = templateCache_.find(name);
    if (cached != templateCache_.end()) return cached->second;
    auto file = templates_.find(name);
    if (file == templates_.end()) throw DataError("no template named '" + name + "' under " + assetDir_ + "/templates");
    // The right side is evaluated first, so a file that fails to parse leaves no empty cache entry
    // for the next call to return.
    return templateCache_[name] = ParseFile(file->second);
}

DataAsset* Resources::LoadAssetOrThrow(const std::string& name) {
    // May return an asset that is still being read: when A refers to B and B back to A, the inner
    // request for A ends here instead of recursing without end.
    auto cached = assets_.find(name);
    if (cached != assets_.end()) return cached->second.get();
    auto file = assetFiles_.find(name);
    if (file == assetFiles_.end()) throw DataError("no data asset named '" + name + "' under " + assetDir_ + "/data");
    Json json = ParseFile(file->second);
    LoadContext context(file->second, this);
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        context.Fail("a data asset needs a \"type\" naming its class");
    const TypeInfo* type = TypeRegistry::Get().Find(json["type"].get<std::string>());
    if (!type || !type->createAsset) context.Fail("unknown data asset type '" + json["type"].get<std::string>() + "'");
    std::unique_ptr<DataAsset> asset = type->createAsset();
    asset->SetName(name);
    DataAsset* raw = asset.get();
    assets_[name] = std::move(asset);  // before reading: assets may refer to each other
    try {
        ReadRecord(type->cast(raw), *type, json, context, {"type"});
        raw->CheckLoaded(context);
    } catch (...) {
        // Destroys the half-read asset, so a later request parses the file again instead of
        // getting it from the map.
        assets_.erase(name);
        throw;
    }
    return raw;
}

DataAsset* Resources::LoadAsset(const std::string& name) {
    try {
        return LoadAssetOrThrow(name);
    } catch (const DataError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

DataAsset* Resources::Load(const std::string& name) { return Engine::Current().resources().LoadAsset(name); }

}  // namespace mw
