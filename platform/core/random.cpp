/*
 * Draws every number from the current engine's generator, so all callers advance one shared
 * sequence. Points in a sphere or circle come from rejection: draw in the enclosing cube or square
 * until one falls inside.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace mw {

static Rng& R() { return Engine::Current().rng(); }

void Random::InitState(uint32_t seed) { R().Seed(seed); }
float Random::value() { return R().NextFloat01(); }
float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

// Range(2, 5) has span 3, so a raw draw of 7 gives 2 + 7 % 3 = 3. An empty range returns without
// using up a draw.
int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint32_t span = static_cast<uint32_t>(hi - lo);
    return lo + static_cast<int>(R().NextUInt() % span);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, so x, y and z take their draws in a fixed order.
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        // Points very near the centre are redrawn, as their length is too small to divide by
        // reliably.
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

// u1 shares the squared length between two pairs, and u2 and u3 are their angles. For u1 = 0.25, a
// is about 0.866 and b is 0.5, so a² + b² = 1.
Quaternion Random::rotation() {
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace mw
