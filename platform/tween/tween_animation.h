#pragma once
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/tween/tween.h"

namespace mw {

enum class TweenAnimationType {
    Move, LocalMove, LocalRotate, Scale, PunchPosition, PunchScale, PunchRotation, ShakePosition, ShakeRotation, Color,
};

// One tween described in a scene or template and restarted by code (a label's punch,
// a gun's recoil, a camera shake). endValue is the end position, angles or scale, the
// punch, or the shake strength; a colour animation uses endColor on the property named
// by colorProperty ("Image.color"), which the owning library registers.
class TweenAnimation : public Component {
    MW_TYPE(TweenAnimation)
public:
    static constexpr std::array<const char*, 10> typeNames = {
        "Move", "LocalMove", "LocalRotate", "Scale", "PunchPosition", "PunchScale", "PunchRotation",
        "ShakePosition", "ShakeRotation", "Color",
    };

    TweenAnimationType animationType = TweenAnimationType::PunchScale;
    Ref<GameObject> target;  // default: this object
    Vector3 endValue = Vector3::one();
    Color endColor = Color::white();
    std::string colorProperty;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = Easing::defaultEase;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    int vibrato = 10;
    float elasticity = 1.0f;
    bool autoPlay = true;
    bool ignoreTimeScale = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("animationType", &TweenAnimation::animationType)
            .Field("target", &TweenAnimation::target)
            .Field("endValue", &TweenAnimation::endValue)
            .Field("endColor", &TweenAnimation::endColor)
            .Field("colorProperty", &TweenAnimation::colorProperty)
            .Field("duration", &TweenAnimation::duration)
            .Field("delay", &TweenAnimation::delay)
            .Field("easeType", &TweenAnimation::easeType)
            .Field("loops", &TweenAnimation::loops)
            .Field("loopType", &TweenAnimation::loopType)
            .Field("isRelative", &TweenAnimation::isRelative)
            .Field("vibrato", &TweenAnimation::vibrato)
            .Field("elasticity", &TweenAnimation::elasticity)
            .Field("autoPlay", &TweenAnimation::autoPlay)
            .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
            .Method("DORestart", &TweenAnimation::DORestart)
            .Method("DOPlay", &TweenAnimation::DOPlay)
            .Method("DOPause", &TweenAnimation::DOPause);
    }

    void Start() override;
    void OnDestroy() override;

    // Plays the animation again from its start values.
    void DORestart();
    void Restart() { DORestart(); }
    void DOPlay();
    void DOPause();
    const Tween& tween() const { return tween_; }

private:
    void Build();
    Tween MakeTween(GameObject& object);

    Tween tween_;
    bool missingProperty_ = false;  // reported once
};

template <>
struct Serializer<TweenAnimationType> {
    static void Read(TweenAnimationType& value, const Json& json, LoadContext& context) {
        ReadNamedEnum(value, json, context, TweenAnimation::typeNames);
    }
    static Json Write(TweenAnimationType value) { return WriteNamedEnum(value, TweenAnimation::typeNames); }
};

inline constexpr std::array<const char*, 3> loopTypeNames = {"Restart", "Yoyo", "Incremental"};

template <>
struct Serializer<LoopType> {
    static void Read(LoopType& value, const Json& json, LoadContext& context) {
        ReadNamedEnum(value, json, context, loopTypeNames);
    }
    static Json Write(LoopType value) { return WriteNamedEnum(value, loopTypeNames); }
};

}  // namespace mw
