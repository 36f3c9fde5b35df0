#pragma once
#include <memory>

#include "platform/core/serializer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace mw {

// A mesh by primitive name: "cube", "sphere", ... (null: none).
template <>
struct Serializer<std::shared_ptr<Mesh>> {
    static void Read(std::shared_ptr<Mesh>& value, const Json& json, LoadContext& context);
    static Json Write(const std::shared_ptr<Mesh>& mesh);
};

// A material inline, {"color": ..., "emission": ..., "transparent": ..., "lit": ...},
// or a MaterialAsset by name (shared by everything naming it).
template <>
struct Serializer<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& value, const Json& json, LoadContext& context);
    static Json Write(const std::shared_ptr<Material>& material);
};

// The fields of an inline material onto an existing one.
void ReadMaterialFields(Material& material, const Json& json, LoadContext& context);

}  // namespace mw
