/*
 * Computes easing curves from one formula per family. Evaluate splits the enum value into a family
 * and a mode, and gets the out and in-out modes by mirroring the in form that In computes. Bounce
 * goes the other way: its formula is the out form, and In mirrors it.
 */
#include "platform/tween/easing.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace mw {

namespace {

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Mode { In, Out, InOut };

constexpr float kBackOvershoot = 1.70158f;
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;

// Four parabola pieces that meet at height 1; at t = 1 the last gives 0.015625 + 0.984375 = 1.
float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The "in" form of each family; inOut selects the parameters of the in-out variants.
float In(Family family, float t, bool inOut) {
    switch (family) {
    case Family::Sine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Expo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Family::Circ: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Family::Back: {
        float s = inOut ? kInOutBackOvershoot : kBackOvershoot;
        return t * t * ((s + 1.0f) * t - s);
    }
    case Family::Elastic: {
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        float period = inOut ? kInOutElasticPeriod : kElasticPeriod;
        float shift = period / 4.0f;
        // The quarter-period shift makes the sine -1 at t = 1, so the curve meets the exact 1
        // returned above.
        return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * 2.0f * Mathf::PI / period);
    }
    case Family::Bounce: return 1.0f - BounceOut(1.0f - t);
    }
    return t;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (ease == Ease::Linear) return t;
    // Relies on Ease listing its families in Family's order, each as in, out, in-out: OutBack is
    // 23, so index 22 gives family 7 (Back) and mode 1 (Out).
    int index = static_cast<int>(ease) - 1;
    auto family = static_cast<Family>(index / 3);
    auto mode = static_cast<Mode>(index % 3);
    switch (mode) {
    case Mode::In: return In(family, t, false);
    case Mode::Out: return 1.0f - In(family, 1.0f - t, false);
    case Mode::InOut:
        // Each half is the in form at double speed and half height: InOutQuad at 0.75 is 1 - 0.5 *
        // 0.25 = 0.875.
        return t < 0.5f ? 0.5f * In(family, 2.0f * t, true) : 1.0f - 0.5f * In(family, 2.0f * (1.0f - t), true);
    }
    return t;
}

}  // namespace mw
