#pragma once
#include <array>
#include <string>

#include "platform/tween/named_enum.h"

namespace mw {

// The standard easing curves. Every curve is 0 at 0 and 1 at 1; Back and Elastic overshoot between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    static constexpr std::array<const char*, 31> names = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
    static constexpr Ease defaultEase = Ease::OutQuad;

    // The eased fraction for t in 0..1.
    static float Evaluate(Ease ease, float t);
    static const char* Name(Ease ease) { return names[static_cast<size_t>(ease)]; }
};

// In data files an ease is its name: "ease": "OutBack".
template <>
struct Serializer<Ease> {
    static void Read(Ease& value, const Json& json, LoadContext& context) {
        ReadNamedEnum(value, json, context, Easing::names);
    }
    static Json Write(Ease value) { return WriteNamedEnum(value, Easing::names); }
};

}  // namespace mw
