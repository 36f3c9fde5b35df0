#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector3.h"

namespace mw {

class Monowheel;

// On a level layout's root: the ground the rider may ride on, as a box in the layout's own axes.
// A rider that drops below the floor is put back at its start at once, like a fall into water; one
// that stays outside the area (thrown over a barrier) is put back after a moment.
class PlayArea : public Component {
    MW_TYPE(PlayArea)
public:
    Vector3 center;                 // m, in the layout's axes; the area's middle at ground height
    float width = 10.0f;            // m, across (x)
    float length = 50.0f;           // m, along the road (z)
    float floorHeight = -5.0f;      // m, below the layout's origin
    float secondsOutside = 1.0f;    // s outside the area before the reset

    // Whether a world point lies above the floor and within the area's width and length.
    bool IsAboveFloor(Vector3 worldPoint) const;
    bool IsInside(Vector3 worldPoint) const;

    void Start() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("center", &PlayArea::center)
            .Field("width", &PlayArea::width)
            .Field("length", &PlayArea::length)
            .Field("floorHeight", &PlayArea::floorHeight)
            .Field("secondsOutside", &PlayArea::secondsOutside);
    }

private:
    Ref<Monowheel> _monowheel;
    float timeOutside_ = 0.0f;  // s
};

}  // namespace mw
