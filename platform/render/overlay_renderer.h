#pragma once
#include <memory>
#include <vector>

namespace mw {

class DrawList2D;
class GpuResources;
class ShaderProgram;

// Draws 2D draw lists in pixels over whatever is in the bound framebuffer.
class OverlayRenderer {
public:
    explicit OverlayRenderer(GpuResources& resources);
    ~OverlayRenderer();
    OverlayRenderer(const OverlayRenderer&) = delete;
    OverlayRenderer& operator=(const OverlayRenderer&) = delete;

    bool valid() const;
    // Returns the number of draw calls made.
    int Draw(const DrawList2D& list, int width, int height);

private:
    GpuResources& resources_;
    std::unique_ptr<ShaderProgram> textured_;
    std::unique_ptr<ShaderProgram> plain_;  // for untextured batches
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
};

}  // namespace mw
