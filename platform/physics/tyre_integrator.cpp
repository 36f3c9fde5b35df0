#include "platform/physics/tyre_integrator.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace mw {

namespace {

// Slips are measured against at least this ground speed (m/s), so they stay finite at rest.
constexpr float kSlipReferenceSpeed = 1.0f;
// A tyre whose contact patch stays put also grips like static friction, up to the curve's
// extremum value, so a parked car neither creeps nor jitters. The static grip fades as the patch
// slides (gone at this speed, m/s) and as the tyre rolls (gone at this surface speed, m/s): a
// rolling tyre lays down new rubber and follows its slip curve, so a car creeps at full lock.
constexpr float kStaticGripSpeed = 1.0f;
constexpr float kStaticRollSpeed = 0.1f;
// Rolling resistance as a share of the load, a torque against the spin at the radius. It fades
// in below this tyre speed (m/s), so it slows a rolling wheel but never holds one at rest.
constexpr float kRollingResistance = 0.01f;
constexpr float kRollingResistanceSpeed = 0.1f;
// How far (share of the load) the closed form's forces may stray from the sub-steps' balance.
constexpr float kForceTolerance = 0.005f;
// The closed form takes a step in about this many blocks; where it cannot (static grip, a locking
// brake, a slip that runs away) this many sub-steps follow before it tries again.
constexpr int kClosedFormBlocks = 2;
constexpr int kSubstepsAfterMiss = 5;
constexpr int kShortestBlock = 3;
// How far (in tolerances) a block's end may bend off the tangent and still go along the chord.
constexpr float kChordBend = 3.0f;
// A slip ratio per sub-step below this rings, above this runs away: sub-steps instead.
constexpr float kRingingRatio = -0.9f;
constexpr float kRunawayRatio = 1.02f;

float StaticShareOf(float slideSpeed, float rollSpeed) {
    return Mathf::Clamp01(1.0f - slideSpeed / kStaticGripSpeed) * Mathf::Clamp01(1.0f - rollSpeed / kStaticRollSpeed);
}

float GripLimit(const WheelFrictionCurve& curve, float slip, float staticShare) {
    return curve.stiffness * std::max(std::fabs(curve.Evaluate(slip)), curve.extremumValue * staticShare);
}

// Forward and sideways forces share one grip: scaled back together onto the ellipse whose radii
// are the most each curve gives at the load (given as their inverses, 0 for none). True when they were scaled.
bool CombineGrip(float& forward, float& sideways, float inverseForwardMost, float inverseSidewaysMost) {
    float x = forward * inverseForwardMost;
    float y = sideways * inverseSidewaysMost;
    float used = x * x + y * y;
    if (used <= 1.0f) return false;
    float scale = 1.0f / std::sqrt(used);
    forward *= scale;
    sideways *= scale;
    return true;
}

// Force towards the target, or the limit when it is out of reach; sliding, the creep starts over,
// so that a tyre that slid to rest does not spring back.
float Grip(float target, float limit, float& creep) {
    if (std::fabs(target) <= limit) return target;
    creep = 0.0f;
    return Mathf::Sign(target) * limit;
}

float Slip(float slipSpeed, float groundSpeed) {
    return slipSpeed / std::max(std::fabs(groundSpeed), kSlipReferenceSpeed);
}

// The slip angle (rad), atan2(sideways, reference speed): the reference speed is positive, so the plain
// arc tangent of their ratio gives it, at half the cost.
float SlipAngle(float sidewaysSpeed, float forwardSpeed) { return std::atan(Slip(sidewaysSpeed, forwardSpeed)); }

// Brings the spin towards zero by a brake torque, never past it.
float ApplyBrake(float angularVelocity, float brakeTorque, float inertia, float seconds) {
    float drop = brakeTorque * seconds / inertia;
    return std::fabs(angularVelocity) <= drop ? 0.0f : angularVelocity - Mathf::Sign(angularVelocity) * drop;
}

template <class T>
T Power(T base, int exponent) {
    T result = 1;
    for (; exponent > 0; exponent >>= 1, base *= base)
        if (exponent & 1) result *= base;
    return result;
}

// A block's geometric sums of the slip's ratio r over n sub-steps: reach = 1 + r + … + r^(n−1), and
// the sum of the reaches after each sub-step. In closed form, in double: near r = 1 the float form
// would cancel.
struct GeometricSums {
    float reach, reachSum;
};

GeometricSums SumsOf(float ratio, int n) {
    const double r = ratio, count = n, gap = 1.0 - r;
    if (std::fabs(gap) < 1e-9) return {static_cast<float>(count), static_cast<float>(count * (count + 1.0) / 2.0)};
    double reach = (1.0 - Power(r, n)) / gap;
    return {static_cast<float>(reach), static_cast<float>((count - r * reach) / gap)};
}

}  // namespace

TyreIntegrator::TyreIntegrator(const Wheel& wheel, const Contact& contact, float deltaSeconds, int substeps)
    : wheel_(wheel), contact_(contact), deltaSeconds_(deltaSeconds), substeps_(std::max(1, substeps)) {
    wheel_.brakeTorque = std::max(0.0f, wheel_.brakeTorque);
    h_ = deltaSeconds / static_cast<float>(substeps_);
    inverseMass_ = 1.0f / contact.sprungMass + wheel.radius * wheel.radius / wheel.inertia;
    // Static grip settles the slip over two physics steps (faster rings against the body's roll
    // and yaw) and pulls back the creep since it began, as a critically damped spring.
    settle_ = 2.0f * deltaSeconds;
    creepGain_ = 1.0f / (4.0f * settle_ * settle_);
    rollingTorque_ = kRollingResistance * contact.load * wheel.radius;
    float forwardMost = contact.load * wheel.forward.stiffness * wheel.forward.PeakValue();
    float sidewaysMost = contact.load * wheel.sideways.stiffness * wheel.sideways.PeakValue();
    inverseForwardMost_ = forwardMost > 0.0f ? 1.0f / forwardMost : 0.0f;
    inverseSidewaysMost_ = sidewaysMost > 0.0f ? 1.0f / sidewaysMost : 0.0f;
    substepRate_ = 1.0f / h_;
    slipMass_ = 1.0f / inverseMass_;
    rollingSpin_ = 2.0f * wheel_.brakeTorque * h_ / wheel.inertia;
    forceTolerance_ = kForceTolerance * contact.load;
}

float TyreIntegrator::SpinFree(float angularVelocity, float motorTorque, float brakeTorque, float inertia,
                               float seconds) {
    return ApplyBrake(angularVelocity + seconds * motorTorque / inertia, std::max(0.0f, brakeTorque), inertia, seconds);
}

TyreIntegrator::Forces TyreIntegrator::RunEverySubstep(Spin& spin) const {
    State state = Begin(spin);
    Sums sums;
    for (int i = 0; i < substeps_; ++i) Substep(state, sums);
    return End(state, sums, spin);
}

TyreIntegrator::Forces TyreIntegrator::Run(Spin& spin) const {
    State state = Begin(spin);
    Sums sums;
    int block = std::max(1, substeps_ / kClosedFormBlocks);
    for (int i = 0; i < substeps_;) {
        int count = std::min(block, substeps_ - i);
        int taken = state.angularVelocity == 0.0f ? HeldBlock(state, count, sums) : ClosedFormBlock(state, count, sums);
        i += taken;
        if (taken > 0) continue;
        for (int end = std::min(substeps_, i + kSubstepsAfterMiss); i < end; ++i) Substep(state, sums);
    }
    return End(state, sums, spin);
}

// The creep is measured from the contact's real motion, which includes forces the wheel does not
// know of (a push, a tow, a collision).
TyreIntegrator::State TyreIntegrator::Begin(const Spin& spin) const {
    State state{spin.angularVelocity, contact_.forwardSpeed, contact_.sidewaysSpeed, spin.forwardCreep,
                spin.sidewaysCreep};
    if (StaticShare(state) > 0.0f) {
        state.forwardCreep += deltaSeconds_ * (state.forwardSpeed - state.angularVelocity * wheel_.radius);
        state.sidewaysCreep += deltaSeconds_ * state.sidewaysSpeed;
    }
    return state;
}

// Reported slips: the contact's measured motion against the tyre's mean surface speed.
TyreIntegrator::Forces TyreIntegrator::End(const State& state, const Sums& sums, Spin& spin) const {
    spin = {state.angularVelocity, state.forwardCreep, state.sidewaysCreep};
    float n = static_cast<float>(substeps_);
    float vf0 = contact_.forwardSpeed;
    return {sums.forward / n, sums.sideways / n, Slip(sums.tyreSpeed / n - vf0, vf0),
            SlipAngle(contact_.sidewaysSpeed, vf0)};
}

float TyreIntegrator::StaticShare(const State& state) const {
    float rollSpeed = state.angularVelocity * wheel_.radius;
    float slide = state.forwardSpeed - rollSpeed;
    return StaticShareOf(std::sqrt(slide * slide + state.sidewaysSpeed * state.sidewaysSpeed), std::fabs(rollSpeed));
}

// Locked, the slip answers to the body alone and settles with it; rolling, the light wheel answers
// fastest and the slip can be stopped within the sub-step.
TyreIntegrator::SubstepForce TyreIntegrator::ForceAt(State& s) const {
    const float r = wheel_.radius, inertia = wheel_.inertia, brake = wheel_.brakeTorque;
    const float m = contact_.sprungMass, load = contact_.load;
    float staticShare = StaticShare(s);
    if (staticShare == 0.0f) s.forwardCreep = s.sidewaysCreep = 0.0f;
    bool locked = brake > 0.0f && std::fabs(s.angularVelocity) <= brake * h_ / inertia;
    if (locked) s.angularVelocity = 0.0f;
    float slipSpeed = s.angularVelocity * r - s.forwardSpeed;
    float rolling = rollingTorque_ * Mathf::Clamp(s.angularVelocity * r / kRollingResistanceSpeed, -1.0f, 1.0f);
    float driveTorque = wheel_.motorTorque - rolling;
    float inverseMass = locked ? 1.0f / m : inverseMass_;
    float freeSlipAccel = -contact_.forwardGravity +
                          (locked ? 0.0f : r * (driveTorque - Mathf::Sign(s.angularVelocity) * brake) / inertia);
    float tau = locked ? settle_ : h_;
    float creepAccel = creepGain_ * staticShare;
    float forwardTarget = (slipSpeed / tau + freeSlipAccel - s.forwardCreep * creepAccel) / inverseMass;
    float fx = Grip(forwardTarget, load * GripLimit(wheel_.forward, Slip(slipSpeed, s.forwardSpeed), staticShare),
                    s.forwardCreep);
    float sidewaysTarget = -(s.sidewaysSpeed / settle_ + contact_.sidewaysGravity + s.sidewaysCreep * creepAccel) * m;
    float fy = Grip(sidewaysTarget, SidewaysLimit(s.sidewaysSpeed, s.forwardSpeed, staticShare), s.sidewaysCreep);
    bool scaled = CombineGrip(fx, fy, inverseForwardMost_, inverseSidewaysMost_);
    return {fx, fy, locked, !scaled && fx == forwardTarget, !scaled && fy == sidewaysTarget};
}

float TyreIntegrator::SidewaysLimit(float sidewaysSpeed, float forwardSpeed, float staticShare) const {
    float slip = SlipAngle(sidewaysSpeed, forwardSpeed);
    return contact_.load * GripLimit(wheel_.sideways, slip, staticShare);
}

// The forward force a rolling tyre gives at a slip speed, after it shares the grip with the sideways
// force (given before sharing, returned after); true when sharing scaled them. With slope, also the
// forward force's slope against the slip speed (N per m/s), the sideways force held.
bool TyreIntegrator::RollingForce(float slipSpeed, float forwardSpeed, float freeSlipAccel, float& forward,
                                  float& sideways, float* slope) const {
    const WheelFrictionCurve& curve = wheel_.forward;
    float reference = std::max(std::fabs(forwardSpeed), kSlipReferenceSpeed);
    float slip = slipSpeed / reference;
    float grip = contact_.load * curve.stiffness;
    float limit = grip * std::fabs(curve.Evaluate(slip));
    forward = (slipSpeed * substepRate_ + freeSlipAccel) * slipMass_;
    bool capped = std::fabs(forward) > limit;
    float direction = Mathf::Sign(forward);
    if (capped) forward = direction * limit;
    float sidewaysBefore = sideways;
    bool shared = CombineGrip(forward, sideways, inverseForwardMost_, inverseSidewaysMost_);
    if (!slope) return shared;
    *slope = capped ? direction * Mathf::Sign(slip) * grip * curve.Slope(slip) / reference : substepRate_ * slipMass_;
    if (shared) *slope *= SharedSlopeFactor(sidewaysBefore, sideways);
    return shared;
}

// Sharing scales the forward force f to f/√(x² + y²) (x, y the shares of each force's most): its
// slope to y²/(x² + y²)^(3/2) of the unshared one, that is the sideways share after sharing squared
// times the scale.
float TyreIntegrator::SharedSlopeFactor(float sidewaysBefore, float sidewaysAfter) const {
    if (sidewaysBefore == 0.0f) return 0.0f;
    float y = sidewaysAfter * inverseSidewaysMost_;
    return y * y * (sidewaysAfter / sidewaysBefore);
}

float TyreIntegrator::RollingForward(float slipSpeed, float forwardSpeed, float sideways, float freeSlipAccel) const {
    float forward;
    RollingForce(slipSpeed, forwardSpeed, freeSlipAccel, forward, sideways);
    return forward;
}

void TyreIntegrator::Substep(State& s, Sums& sums) const {
    const float r = wheel_.radius, inertia = wheel_.inertia, brake = wheel_.brakeTorque;
    SubstepForce force = ForceAt(s);
    float rolling = rollingTorque_ * Mathf::Clamp(s.angularVelocity * r / kRollingResistanceSpeed, -1.0f, 1.0f);
    float wheelTorque = wheel_.motorTorque - rolling - force.forward * r;
    if (force.locked && std::fabs(wheelTorque) <= brake)
        s.angularVelocity = 0.0f;
    else if (force.locked)
        s.angularVelocity += h_ * (wheelTorque - Mathf::Sign(wheelTorque) * brake) / inertia;
    else
        s.angularVelocity = ApplyBrake(s.angularVelocity + h_ * wheelTorque / inertia, brake, inertia, h_);
    s.forwardSpeed += h_ * (force.forward / contact_.sprungMass + contact_.forwardGravity);
    s.sidewaysSpeed += h_ * (force.sideways / contact_.sprungMass + contact_.sidewaysGravity);
    sums.forward += force.forward;
    sums.sideways += force.sideways;
    sums.tyreSpeed += s.angularVelocity * r;
}

// Well clear of static grip, of the rolling resistance's fade and of a brake that locks the wheel
// within a sub-step: the slip then answers to one free acceleration and the tyre force alone.
bool TyreIntegrator::Rolling(const State& s) const {
    return std::fabs(s.angularVelocity * wheel_.radius) > 2.0f * kStaticRollSpeed &&
           std::fabs(s.angularVelocity) > rollingSpin_;
}

// How fast the slip speed grows without tyre force (m/s²), while rolling.
float TyreIntegrator::FreeSlipAcceleration(const State& s) const {
    float sign = Mathf::Sign(s.angularVelocity);
    float driveTorque = wheel_.motorTorque - rollingTorque_ * sign;
    return -contact_.forwardGravity + wheel_.radius * (driveTorque - sign * wheel_.brakeTorque) / wheel_.inertia;
}

// Up to count sub-steps at once; how many it took (none when it cannot). With the contact's speeds
// as at the block's start (so the slip's reference speed and the sideways force too), the slip speed
// x follows x' = x + h·(a − F(x)/M), M the inverse mass. With F straight over the slips the block
// reaches (checked at its end; a shorter block where it bends) x approaches the balance
// geometrically: a geometric series. The forward force follows from the change of slip (the torque
// balance), the sideways one from SettlingSideways or CappedSideways.
int TyreIntegrator::ClosedFormBlock(State& s, int count, Sums& sums) const {
    if (!Rolling(s)) return 0;
    const float r = wheel_.radius, m = contact_.sprungMass;
    float accel = FreeSlipAcceleration(s);
    float sidewaysTarget = -(s.sidewaysSpeed / settle_ + contact_.sidewaysGravity) * m;
    float sidewaysLimit = SidewaysLimit(s.sidewaysSpeed, s.forwardSpeed, 0.0f);
    bool sidewaysCapped = std::fabs(sidewaysTarget) > sidewaysLimit;
    float sidewaysBefore = sidewaysCapped ? Mathf::Sign(sidewaysTarget) * sidewaysLimit : sidewaysTarget;

    float slipSpeed = s.angularVelocity * r - s.forwardSpeed;
    float startForward, startSideways = sidewaysBefore, slope;
    bool shared = RollingForce(slipSpeed, s.forwardSpeed, accel, startForward, startSideways, &slope);
    if (!Converges(slope)) return 0;
    float first = h_ * (accel - inverseMass_ * startForward);  // slip change of the first sub-step
    // The slip's change over n sub-steps with the force straight at a slope through the start, and
    // how far the force at the end strays from that line.
    auto bend = [&](float through, int n, GeometricSums& geometric, float& slipChange) {
        geometric = SumsOf(SlipRatio(through), n);
        slipChange = first * geometric.reach;
        float endForce = RollingForward(slipSpeed + slipChange, s.forwardSpeed, sidewaysBefore, accel);
        return endForce - (startForward + through * slipChange);
    };

    for (; count >= kShortestBlock; count /= 2) {
        GeometricSums geometric;
        float slipChange;
        float offTangent = bend(slope, count, geometric, slipChange);
        // Bending by that much at the end, a curve strays from the chord through both ends by about a
        // quarter of it (half at a kink, where the grip ellipse starts or stops sharing): a block that
        // bends a little goes along the chord, checked again at its new end.
        if (std::fabs(offTangent) > forceTolerance_) {
            if (std::fabs(offTangent) > kChordBend * forceTolerance_ || slipChange == 0.0f) continue;
            float chord = slope + offTangent / slipChange;
            if (!Converges(chord) || std::fabs(bend(chord, count, geometric, slipChange)) > forceTolerance_) continue;
        }

        const float n = static_cast<float>(count);
        float forward = (n * accel - slipChange * substepRate_) * slipMass_;
        float forwardSpeedChange = h_ * (forward / m + n * contact_.forwardGravity);
        State after{0.0f, s.forwardSpeed + forwardSpeedChange, 0.0f, 0.0f, 0.0f};
        float sideways =
            !shared && !sidewaysCapped
                ? SettlingSideways(s.sidewaysSpeed, count, after.sidewaysSpeed)
                : CappedSideways(s, startSideways, sidewaysBefore != 0.0f ? startSideways / sidewaysBefore : 1.0f,
                                 count, after);
        after.angularVelocity = (slipSpeed + slipChange + after.forwardSpeed) / r;
        // The spin runs straight between the ends: rolling at both, the same way, it rolls throughout.
        if (!Rolling(after) || (after.angularVelocity > 0.0f) != (s.angularVelocity > 0.0f)) return 0;

        sums.forward += forward;
        sums.sideways += sideways;
        sums.tyreSpeed +=
            n * slipSpeed + first * geometric.reachSum + n * s.forwardSpeed + forwardSpeedChange * (n + 1.0f) / 2.0f;
        s = after;
        return count;
    }
    return 0;
}

// The slip's ratio from one sub-step to the next under a force of this slope (N per m/s).
float TyreIntegrator::SlipRatio(float slope) const { return 1.0f - h_ * inverseMass_ * slope; }

// The slip neither rings nor runs away under a force of this slope.
bool TyreIntegrator::Converges(float slope) const {
    float ratio = SlipRatio(slope);
    return ratio >= kRingingRatio && ratio <= kRunawayRatio;
}

// The sideways force over a block, summed over its sub-steps, while neither capped nor shared:
// the sideways speed settles exponentially, as the sub-steps settle it.
float TyreIntegrator::SettlingSideways(float sidewaysSpeed, int count, float& speedAfter) const {
    float decay = Power(1.0f - h_ / settle_, count);
    float speedSum = sidewaysSpeed * (1.0f - decay) * settle_ / h_;
    speedAfter = sidewaysSpeed * decay;
    return -contact_.sprungMass * (speedSum / settle_ + static_cast<float>(count) * contact_.sidewaysGravity);
}

// Capped or shared, the sideways force moves with the slip angle: straight from its value at the
// block's start to the one the start's force leaves at its end (share: the part left by sharing).
float TyreIntegrator::CappedSideways(const State& s, float atStart, float share, int count, State& after) const {
    const float m = contact_.sprungMass, n = static_cast<float>(count);
    float speedAtEnd = s.sidewaysSpeed + h_ * n * (atStart / m + contact_.sidewaysGravity);
    float target = -(speedAtEnd / settle_ + contact_.sidewaysGravity) * m;
    float limit = SidewaysLimit(speedAtEnd, after.forwardSpeed, 0.0f);
    float atEnd = share * (std::fabs(target) <= limit ? target : Mathf::Sign(target) * limit);
    float sum = n * atStart + (atEnd - atStart) * (n - 1.0f) / 2.0f;
    after.sidewaysSpeed = s.sidewaysSpeed + h_ * (sum / m + n * contact_.sidewaysGravity);
    return sum;
}

// A wheel its brake holds still while the tyre grips: each sub-step the forces are the ones that
// settle the contact's speeds over the settling time and pull back the creep, so the speeds decay
// geometrically towards where the creep's pull leaves them. Taken at once when the grip, the
// brake and the static share hold at both ends of the block.
int TyreIntegrator::HeldBlock(State& s, int count, Sums& sums) const {
    if (wheel_.brakeTorque <= 0.0f || !Holds(s)) return 0;
    const float m = contact_.sprungMass;
    float staticShare = StaticShare(s);
    float creepAccel = creepGain_ * staticShare;
    float creepPull = creepGain_ * m * (std::fabs(s.forwardCreep) + std::fabs(s.sidewaysCreep));  // N per static share
    for (; count >= kShortestBlock; count /= 2) {
        const float n = static_cast<float>(count);
        float decay = Power(1.0f - h_ / settle_, count);
        // Where the creep's pull settles a speed (m/s), and the sum of the speeds at the sub-steps' starts.
        auto settle = [&](float speed, float creep, float& after) {
            float rest = -creep * creepAccel * settle_;
            after = rest + (speed - rest) * decay;
            return n * rest + (speed - rest) * (1.0f - decay) * settle_ / h_;
        };
        State after = s;
        float forwardSum = settle(s.forwardSpeed, s.forwardCreep, after.forwardSpeed);
        float sidewaysSum = settle(s.sidewaysSpeed, s.sidewaysCreep, after.sidewaysSpeed);
        // The creep's pull is taken at the start's static share: it may stray by a share of the tolerance.
        if (StaticShareDrift(s, after, staticShare) * creepPull > 0.25f * forceTolerance_) continue;
        if (!Holds(after)) return 0;
        sums.forward += -m * (forwardSum / settle_ + n * contact_.forwardGravity + n * s.forwardCreep * creepAccel);
        sums.sideways += -m * (sidewaysSum / settle_ + n * contact_.sidewaysGravity + n * s.sidewaysCreep * creepAccel);
        s = after;
        return count;
    }
    return 0;
}

// How far the static share of a held wheel moves from its value at a block's start, at most, while
// each speed runs straight from one end to the other (the slide may pass through zero).
float TyreIntegrator::StaticShareDrift(const State& from, const State& to, float staticShare) const {
    auto slowest = [](float a, float b) { return a * b <= 0.0f ? 0.0f : std::min(std::fabs(a), std::fabs(b)); };
    float forward = slowest(from.forwardSpeed, to.forwardSpeed),
          sideways = slowest(from.sidewaysSpeed, to.sidewaysSpeed);
    float highest = StaticShareOf(std::sqrt(forward * forward + sideways * sideways), 0.0f);
    return std::max(highest - staticShare, staticShare - std::min(StaticShare(from), StaticShare(to)));
}

// At this state a held wheel's forces stay below the grip, unshared, and the brake holds the torque.
bool TyreIntegrator::Holds(const State& s) const {
    State probe = s;
    SubstepForce force = ForceAt(probe);
    return force.locked && force.forwardFree && force.sidewaysFree && probe.forwardCreep == s.forwardCreep &&
           probe.sidewaysCreep == s.sidewaysCreep &&
           std::fabs(wheel_.motorTorque - force.forward * wheel_.radius) <= wheel_.brakeTorque;
}

}  // namespace mw
