#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/serializer.h"

namespace mw {

class Texture;

// Loads the PNG sprites of assets/textures/ once each.
class SpriteLoader {
public:
    // nullptr with error set when the file is missing or not an image.
    std::shared_ptr<Texture> Load(const std::string& assetDir, const std::string& name, std::string& error);
    // The name a loaded sprite was loaded by; empty for another texture.
    std::string NameOf(const Texture* texture) const;

private:
    std::map<std::string, std::shared_ptr<Texture>> cache_;
};

// A sprite field: the name of a PNG under textures/ ("icons/coin" is textures/icons/coin.png), or null.
template <>
struct Serializer<std::shared_ptr<Texture>> {
    static void Read(std::shared_ptr<Texture>& value, const Json& json, LoadContext& context);
    static Json Write(const std::shared_ptr<Texture>& value);
};

}  // namespace mw
