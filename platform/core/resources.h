#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/data_asset.h"
#include "platform/core/type_registry.h"

namespace mw {

// The asset registry: every JSON file under the assets folder, by its name.
//   scenes/NAME.json      scenes (the build list is project.json's "scenes")
//   templates/NAME.json   object templates for Instantiate
//   data/**/NAME.json     data assets, {"type": "TypeName", fields...}
//   project.json          layers, tags and other project settings
class Resources {
public:
    explicit Resources(std::string assetDir);

    // A data asset by name, loaded once and kept for the engine's life; nullptr with the error logged.
    static DataAsset* Load(const std::string& name);
    template <class T>
    static T* Load(const std::string& name) {
        return dynamic_cast<T*>(Load(name));
    }

    DataAsset* LoadAsset(const std::string& name);
    // Throws DataError when the asset is missing or malformed.
    DataAsset* LoadAssetOrThrow(const std::string& name);
    const Json& Template(const std::string& name);  // throws DataError
    bool HasTemplate(const std::string& name) const { return templates_.count(name) > 0; }
    bool HasAsset(const std::string& name) const { return assetFiles_.count(name) > 0; }
    std::string ScenePath(const std::string& name) const;  // empty if absent
    std::string TemplatePath(const std::string& name) const;
    std::string AssetPath(const std::string& name) const;  // empty if absent
    // The names of every data asset and every template, sorted.
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> TemplateNames() const;
    const Json& project() const { return project_; }
    const std::string& assetDir() const { return assetDir_; }

    // Parses a JSON file; a syntax error names the file, line and column.
    static Json ParseFile(const std::string& path);

private:
    void Index();

    std::string assetDir_;
    Json project_;
    std::map<std::string, std::string> scenes_;
    std::map<std::string, std::string> templates_;
    std::map<std::string, std::string> assetFiles_;
    std::map<std::string, Json> templateCache_;
    std::map<std::string, std::unique_ptr<DataAsset>> assets_;
};

}  // namespace mw
