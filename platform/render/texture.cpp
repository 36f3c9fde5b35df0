/*
 * Holds pixels together with a version drawn from one process-wide atomic counter, so comparing
 * versions is enough to notice another texture or changed contents.
 */
#include "platform/render/texture.h"

#include <atomic>

namespace mw {

uint64_t Texture::NextVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// Starts as opaque white, four bytes of 255 per pixel; the cast makes the size product size_t
// rather than int.
Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 255), version_(NextVersion()) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<Texture>(width, height);
    // Data that is not exactly width * height * 4 bytes is dropped, leaving the texture white.
    if (rgba.size() == texture->pixels_.size()) texture->pixels_ = std::move(rgba);
    return texture;
}

std::vector<uint8_t>& Texture::MutablePixels() {
    version_ = NextVersion();
    return pixels_;
}

}  // namespace mw
