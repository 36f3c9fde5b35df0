/*
 * Collects coloured, textured quads into one vertex and one index array, split into batches that
 * each need a single texture and clip state. AddRect goes through AddQuad, which asks BatchFor
 * where its indices belong. PushClip and PopClip affect quads added afterwards, so they must
 * surround the calls they are meant to clip.
 */
#include "platform/render/draw_list_2d.h"

namespace mw {

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
}

DrawList2D::Batch& DrawList2D::BatchFor(const std::shared_ptr<Texture>& texture) {
    bool clipped = !clips_.empty();
    Rect clip = clipped ? clips_.back() : Rect();
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        bool sameClip = last.clipped == clipped &&
                        (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y && last.clip.width == clip.width &&
                                      last.clip.height == clip.height));
        // Compares with the last batch alone: joining an earlier one would change the drawing
        // order where quads overlap.
        if (last.texture == texture && sameClip) return last;
    }
    batches_.push_back({texture, clip, clipped, static_cast<uint32_t>(indices_.size()), 0});
    return batches_.back();
}

void DrawList2D::AddRect(const Rect& rect, Color color, const std::shared_ptr<Texture>& texture, const Rect& uvRect) {
    Vector2 corners[4] = {{rect.x, rect.y},
                          {rect.x + rect.width, rect.y},
                          {rect.x + rect.width, rect.y + rect.height},
                          {rect.x, rect.y + rect.height}};
    AddQuad(corners, color, texture, uvRect);
}

void DrawList2D::AddQuad(const Vector2 corners[4], Color color, const std::shared_ptr<Texture>& texture,
                         const Rect& uv) {
    Batch& batch = BatchFor(texture);
    // Indices count from the start of the whole vertex array, so a second quad has base 4 and adds
    // 4, 5, 6, 4, 6, 7.
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batch.indexCount += 6;
}

// The new rectangle replaces the enclosing one until popped; the two are not intersected.
void DrawList2D::PushClip(const Rect& clip) { clips_.push_back(clip); }

void DrawList2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace mw
