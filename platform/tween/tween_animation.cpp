/*
 * Builds one tween from the component's serialized fields and keeps its handle for replay. Start
 * and the DO methods create the tween on demand through Build, which picks the kind in MakeTween
 * and then applies the shared options.
 */
#include "platform/tween/tween_animation.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/property_bindings.h"
#include "platform/tween/transform_tween.h"

namespace mw {

MW_REGISTER_TYPE(TweenAnimation);

void TweenAnimation::Start() {
    // A DORestart or DOPlay that ran before Start has already built the tween; building again
    // would leave two running on the same values.
    if (!tween_.IsActive()) Build();
    if (!autoPlay) tween_.Pause();
}

// The tween may be tied to another object through target, so it would not stop by itself when this
// component goes.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::DORestart() {
    if (!tween_.IsActive()) {
        Build();  // the tween starts from the beginning
        return;
    }
    tween_.Restart();
}

void TweenAnimation::DOPlay() {
    // Only lifts the pause: a completed tween stays at its end until DORestart rewinds it.
    if (!tween_.IsActive()) Build();
    tween_.Play();
}

void TweenAnimation::DOPause() { tween_.Pause(); }

void TweenAnimation::Build() {
    // After a failed colour lookup tween_ stays empty and never becomes active, so without this
    // check each play call would search and log again.
    if (missingProperty_) return;
    GameObject* object = target ? target.get() : gameObject();
    tween_ = MakeTween(*object);
    // On an empty handle these calls do nothing. Auto-kill is off so that a completed tween stays
    // active and DORestart can rewind it.
    tween_.SetDelay(delay)
        .SetEase(easeType)
        .SetLoops(loops, loopType)
        .SetRelative(isRelative)
        .SetUpdate(ignoreTimeScale)
        .SetAutoKill(false);
}

Tween TweenAnimation::MakeTween(GameObject& object) {
    Transform* t = object.transform();
    switch (animationType) {
    case TweenAnimationType::Move: return TransformTween::Move(t, endValue, duration);
    case TweenAnimationType::LocalMove: return TransformTween::LocalMove(t, endValue, duration);
    case TweenAnimationType::LocalRotate: return TransformTween::LocalRotate(t, endValue, duration);
    case TweenAnimationType::Scale: return TransformTween::Scale(t, endValue, duration);
    case TweenAnimationType::PunchPosition:
        return TransformTween::PunchPosition(t, endValue, duration, vibrato, elasticity);
    case TweenAnimationType::PunchScale: return TransformTween::PunchScale(t, endValue, duration, vibrato, elasticity);
    case TweenAnimationType::PunchRotation:
        return TransformTween::PunchRotation(t, endValue, duration, vibrato, elasticity);
    case TweenAnimationType::ShakePosition: return TransformTween::ShakePosition(t, duration, endValue, vibrato);
    case TweenAnimationType::ShakeRotation: return TransformTween::ShakeRotation(t, duration, endValue, vibrato);
    case TweenAnimationType::Color: break;
    }
    const PropertyBinding<Color>* binding = PropertyBindings<Color>::Find(colorProperty);
    Component* component = binding ? binding->find(object) : nullptr;
    if (!component) {
        Log::Error(Log::Cat("[", object.name(), "] TweenAnimation: no colour property '", colorProperty,
                            "' on the object"));
        missingProperty_ = true;
        return Tween();
    }
    // The lambdas hold a raw component pointer, so SetTarget is needed to stop the tween when that
    // component is destroyed.
    return Tween::To([binding, component] { return binding->get(*component); },
                     [binding, component](Color c) { binding->set(*component, c); }, endColor, duration)
        .SetTarget(component);
}

}  // namespace mw
