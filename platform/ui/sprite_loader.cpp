/*
 * Reads PNG sprites into textures, caches them by name, and lets texture fields be stored as those
 * names. Reading a field goes through the loader's Load and writing goes back through NameOf, so
 * both depend on the same cache held by the UiSystem.
 */
#include "platform/ui/sprite_loader.h"

#include <stb/stb_image.h>

#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_system.h"

namespace mw {

std::shared_ptr<Texture> SpriteLoader::Load(const std::string& assetDir, const std::string& name, std::string& error) {
    // The key is the name alone; assetDir plays no part in a hit.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string path = assetDir + "/textures/" + name + ".png";
    int width = 0, height = 0, channels = 0;
    // The final 4 forces four channels whatever the file holds, which the buffer sizes below rely
    // on.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "cannot read the sprite " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    // Image files start at the top row; textures at the bottom one.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    size_t row = static_cast<size_t>(width) * 4;
    // Flips the rows: with height 3, source row 0 lands in row 2.
    for (int y = 0; y < height; ++y) std::memcpy(&pixels[(height - 1 - y) * row], data + y * row, row);
    stbi_image_free(data);
    auto texture = Texture::FromPixels(width, height, std::move(pixels));
    // Reached only on success, so a failed name is tried again on the next call.
    cache_[name] = texture;
    return texture;
}

std::string SpriteLoader::NameOf(const Texture* texture) const {
    for (const auto& [name, loaded] : cache_)
        if (loaded.get() == texture) return name;
    return {};
}

void Serializer<std::shared_ptr<Texture>>::Read(std::shared_ptr<Texture>& value, const Json& json,
                                                LoadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    if (!json.is_string()) context.Fail("expected the name of a sprite, got " + json.dump());
    std::string assetDir = context.resources() ? context.resources()->assetDir() : Engine::Current().resources().assetDir();
    std::string error;
    value = UiSystem::Get().sprites().Load(assetDir, json.get<std::string>(), error);
    if (!value) context.Fail(error);
}

Json Serializer<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& value) {
    if (!value || !Engine::HasCurrent()) return Json();
    std::string name = UiSystem::Get().sprites().NameOf(value.get());
    // A texture that did not come from the cache has no name and is written as null.
    return name.empty() ? Json() : Json(name);
}

}  // namespace mw
