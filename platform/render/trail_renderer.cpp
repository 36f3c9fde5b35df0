/*
 * Records the object's path as time-stamped points, oldest first. While enabled, the component is
 * listed in its scene's RenderWorld, and LateUpdate feeds Sample the game time.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/render/render_world.h"

namespace mw {

MW_REGISTER_TYPE(TrailRenderer);

void TrailRenderer::Sample(float now) {
    // Points are appended in time order, so the first live one ends the expired run. With time 5
    // and now 12, a point born at 7 goes, since 5 < 5 is false.
    auto alive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.birthTime < time; });
    points_.erase(points_.begin(), alive);
    if (!emitting) return;
    Vector3 position = transform()->position();
    // Measured from the last laid point, not the last frame's position, so slow movement still
    // adds up to a new point.
    if (points_.empty() || Vector3::Distance(points_.back().position, position) >= minVertexDistance)
        points_.push_back({position, now});
}

void TrailRenderer::OnEnable() { RenderWorld::Register(gameObject()->scene()->GetWorld<RenderWorld>().trails, this); }

void TrailRenderer::OnDisable() {
    RenderWorld::Unregister(gameObject()->scene()->GetWorld<RenderWorld>().trails, this);
}

void TrailRenderer::LateUpdate() { Sample(Time::time()); }

}  // namespace mw
