#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/render/render_serializers.h"

namespace mw {

// A ribbon left behind the moving object: a point every minVertexDistance metres
// while emitting, each point gone time seconds after it was laid. Width and colour
// run from start (at the object) to end (the oldest point).
class TrailRenderer : public Component {
    MW_TYPE(TrailRenderer)
public:
    struct Point {
        Vector3 position;
        float birthTime;  // game seconds
    };

    float time = 5.0f;  // seconds a point lives
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;  // metres
    bool emitting = true;
    std::shared_ptr<Material> material;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)).position; }
    const std::vector<Point>& points() const { return points_; }
    // Drops expired points and lays a new one if the object moved far enough (LateUpdate does this).
    void Sample(float nowSeconds);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("time", &TrailRenderer::time)
            .Field("startWidth", &TrailRenderer::startWidth)
            .Field("endWidth", &TrailRenderer::endWidth)
            .Field("startColor", &TrailRenderer::startColor)
            .Field("endColor", &TrailRenderer::endColor)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Field("emitting", &TrailRenderer::emitting)
            .Field("material", &TrailRenderer::material)
            .Method("Clear", &TrailRenderer::Clear);
    }

private:
    std::vector<Point> points_;
};

}  // namespace mw
