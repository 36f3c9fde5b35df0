/*
 * Angle, stepping and smoothing functions built on the inline helpers of Mathf. The angle
 * functions go through DeltaAngle, which relies on Repeat to find the shortest signed turn. They
 * add that turn to the starting angle, so their results may lie outside 0..360.
 */
#include "platform/math/mathf.h"

namespace mw {

float Mathf::PingPong(float t, float length) {
    // One full cycle is twice the length. With length 3, t = 5 stays 5 and gives 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Keeps the result in (-180, 180]: from 10 to 350 the raw 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and rounding drift. A negative maxDelta steps
    // away from the target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given; otherwise 350 towards 10 with maxDelta 15
    // gives 365, not 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring (Game Programming Gems 4, 1.10).
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // The lower bound keeps the division for omega finite.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Rational approximation of exp(-x); for x = 1 it gives about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target limits the speed. The target is then moved to match,
    // which is why the real one is kept in originalTarget.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    // Must be computed before velocity is overwritten, since it needs the incoming velocity.
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when the step has reached or crossed the real target from either direction,
    // so the output is pinned there instead of oscillating.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger operand, so 1000 allows about 0.001. The tiny fixed
    // floor lets two zeros compare equal.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), 1.1754944e-38f * 8.0f);
}

}  // namespace mw
