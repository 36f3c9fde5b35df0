/*
 * Converts mesh and material references between JSON and shared pointers. A mesh is given by
 * primitive name and comes from the cache in Primitives, so equal names share one mesh within an
 * engine. A material is either the name of an asset or an object with its fields written inline.
 * In both cases JSON null stands for no object, in reading and in writing.
 */
#include "platform/render/render_serializers.h"

#include "platform/render/material_asset.h"
#include "platform/render/primitives.h"

namespace mw {

void Serializer<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& value, const Json& json, LoadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    // The steps after a failure use the value as if it were good, so this code relies on Fail not
    // returning.
    if (!json.is_string()) context.Fail("expected a primitive mesh name, got " + json.dump());
    value = Primitives::Shared(json.get<std::string>());
    if (!value) {
        std::string known;
        for (const std::string& name : Primitives::Names()) {
            if (!known.empty()) known.append(", ");
            known.append(name);
        }
        context.Fail("unknown mesh " + json.dump() + " (known: " + known + ")");
    }
}

Json Serializer<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& mesh) {
    // Stores only the name, so changes to the vertices of a copied mesh are not saved.
    return mesh ? Json(mesh->name) : Json();
}

void ReadMaterialFields(Material& material, const Json& json, LoadContext& context) {
    // Only keys that are present are assigned, so the others keep the material's current values;
    // an unknown key fails rather than being ignored.
    for (const auto& [key, field] : json.items()) {
        FieldScope scope(context, key);
        if (key == "color")
            Serializer<Color>::Read(material.color, field, context);
        else if (key == "emission")
            Serializer<Color>::Read(material.emissionColor, field, context);
        else if (key == "transparent")
            Serializer<bool>::Read(material.transparent, field, context);
        else if (key == "lit")
            Serializer<bool>::Read(material.lit, field, context);
        else if (key == "name")
            Serializer<std::string>::Read(material.name, field, context);
        else
            context.Fail("unknown material field (known: color, emission, transparent, lit, name)");
    }
}

void Serializer<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& value, const Json& json,
                                                 LoadContext& context) {
    if (json.is_null()) {
        value = nullptr;
    } else if (json.is_string()) {
        DataAsset* asset = LoadAssetForField(json, context);
        // The cast gives null for an asset of another type, which is reported before the pointer
        // is used.
        auto* materialAsset = dynamic_cast<MaterialAsset*>(asset);
        if (!materialAsset) context.Fail("asset " + json.dump() + " is not a MaterialAsset");
        value = materialAsset->material();
    } else if (json.is_object()) {
        // Each inline object makes its own material, even when two have the same content.
        value = std::make_shared<Material>();
        ReadMaterialFields(*value, json, context);
    } else {
        context.Fail("expected a material {\"color\": ...} or a material asset name, got " + json.dump());
    }
}

Json Serializer<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& material) {
    if (!material) return Json();
    // Writes the inline form, so reading it back creates a separate material.
    return Json{{"color", Serializer<Color>::Write(material->color)},
                {"emission", Serializer<Color>::Write(material->emissionColor)},
                {"transparent", material->transparent},
                {"lit", material->lit}};
}

}  // namespace mw
