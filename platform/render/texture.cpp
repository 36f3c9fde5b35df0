#include "platform/render/texture.h"

namespace mw {

Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 255) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<Texture>(width, height);
    if (rgba.size() == texture->pixels_.size()) texture->pixels_ = std::move(rgba);
    return texture;
}

std::vector<uint8_t>& Texture::MutablePixels() {
    ++version_;
    return pixels_;
}

}  // namespace mw
