#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace mw {

class Texture;

// Screen-space triangles for the user interface, filled by the widgets each frame and
// drawn by the renderer over the 3D view in the order they were added.
// Positions are pixels with the origin at the bottom-left of the screen.
class DrawList2D {
public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
    };
    // A run of triangles sharing one texture (null: plain colour) and one clip rectangle.
    struct Batch {
        std::shared_ptr<Texture> texture;
        Rect clip;
        bool clipped = false;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void Clear();
    // A rectangle with uv from uvRect of the texture (or a plain colour without one).
    void AddRect(const Rect& rect, Color color, const std::shared_ptr<Texture>& texture = nullptr,
                 const Rect& uvRect = Rect(0, 0, 1, 1));
    // A quad given by its four corners, counter-clockwise from the bottom-left.
    void AddQuad(const Vector2 corners[4], Color color, const std::shared_ptr<Texture>& texture = nullptr,
                 const Rect& uvRect = Rect(0, 0, 1, 1));
    void PushClip(const Rect& clip);
    void PopClip();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    Batch& BatchFor(const std::shared_ptr<Texture>& texture);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<Rect> clips_;
};

}  // namespace mw
