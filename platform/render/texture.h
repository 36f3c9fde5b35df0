#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace mw {

// An RGBA8 image kept on the CPU and uploaded to the GPU by the renderer when it draws
// (so it can be made and read without any display). Row 0 is the bottom row.
class Texture {
public:
    Texture(int width, int height);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Changing pixels marks the texture for a new upload.
    std::vector<uint8_t>& MutablePixels();
    // Unique among all textures of the process, new on every change.
    uint64_t version() const { return version_; }
    bool filterLinear = true;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_;
    static uint64_t NextVersion();
};

}  // namespace mw
