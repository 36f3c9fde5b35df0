#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/data_asset.h"
#include "platform/core/serializer.h"

namespace mw {

// What one curve of a clip animates on the object at its path.
enum class ClipProperty { LocalPosition, LocalEulerAngles, LocalScale, Active, Color, Float };

struct ClipKey {
    float time = 0.0f;
    std::array<float, 4> value{};
};

// Key frames of one property of one object, by its path under the animated object ("" is the object itself).
// property: "localPosition", "localEulerAngles", "localScale", "active", or a bound component property
// ("Image.color", see property_bindings.h) whose keys are colours or numbers.
struct ClipCurve {
    std::string path;
    std::string property;
    ClipProperty kind = ClipProperty::LocalPosition;
    std::vector<ClipKey> keys;  // by time

    // The value at time: linear between keys, held before the first and after the last;
    // the active state steps at each key.
    std::array<float, 4> Sample(float time) const;
};

// An animation asset:
//   {"type": "AnimationClip", "loop": false, "length": 0.3,
//    "curves": [{"path": "Barrel", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.1, [0, 0, -0.2]]]},
//               {"path": "Flash", "property": "active", "keys": [[0, true], [0.05, false]]}]}
// The length defaults to the time of the last key.
class AnimationClip : public DataAsset {
    MW_TYPE(AnimationClip)
public:
    bool loop = false;
    float length = -1.0f;
    std::vector<ClipCurve> curves;

    template <class R>
    static void Reflect(R& r) {
        r.Field("loop", &AnimationClip::loop).Field("length", &AnimationClip::length).Field("curves",
                                                                                          &AnimationClip::curves);
    }

    float duration() const;
};

template <>
struct Serializer<ClipCurve> {
    static void Read(ClipCurve& curve, const Json& json, LoadContext& context);
    static Json Write(const ClipCurve& curve);
};

}  // namespace mw
