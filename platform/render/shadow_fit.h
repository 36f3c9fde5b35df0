#pragma once
#include "platform/math/matrix4x4.h"

namespace mw {

// Where the sun's shadow map lies for one view: a square box of fixed texel size around the near part
// of the view, moved in whole texels so that edges do not shimmer as the camera moves; and the texels
// of it that the view can sample, so the shadow pass draws only those and only the casters over them.
struct ShadowFit {
    struct View {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60.0f;   // vertical, degrees
        float aspect = 1.0f;         // width / height
        float nearClipPlane = 0.3f;  // m
        float shadowDistance = 40.0f;  // m from the camera that get shadows
    };
    struct Texels {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
    };

    Matrix4x4 map;      // world to the whole map's clip space
    Matrix4x4 casters;  // world to the clip space of `sampled` alone, the same depth range
    // World to a box over what can read `sampled` through the lookups, unbounded away from the sun:
    // a receiver wholly outside it reads only the far depth, lit.
    Matrix4x4 receivers;
    Texels sampled;
    float texel = 0.0f;  // m a texel covers

    // receiversLow..receiversHigh: the world heights (m) of whatever in view receives shadows.
    static ShadowFit For(const View& view, Quaternion sunRotation, int resolution, float receiversLow,
                         float receiversHigh);
};

}  // namespace mw
