#pragma once
#include "platform/physics/wheel_friction_curve.h"

namespace mw {

// A wheel's spin and its tyre's forces over one physics step, in sub-steps. The contact's velocity
// is carried along with the forces (on the wheel's share of the body's mass) and gravity; each
// sub-step the tyre force is the one that would stop the slip, capped by load × stiffness × the
// curve at the slip (at low speed, at least its extremum value).
// Run takes a rolling tyre's sub-steps a block at a time in closed form: the spin is stiff (the
// wheel is light), the rest of the state slow, so over a block the slip settles geometrically
// towards the balance of torque and grip. RunEverySubstep takes every sub-step in full.
// Units: m, s, kg, N, N·m, rad/s.
class TyreIntegrator {
public:
    struct Wheel {
        float radius = 0.0f;       // m
        float inertia = 0.0f;      // kg·m² about the axle
        float motorTorque = 0.0f;  // N·m
        float brakeTorque = 0.0f;  // N·m
        WheelFrictionCurve forward, sideways;
    };
    struct Contact {
        float forwardSpeed = 0.0f, sidewaysSpeed = 0.0f;      // m/s of the contact over the ground
        float forwardGravity = 0.0f, sidewaysGravity = 0.0f;  // m/s² along the ground
        float sprungMass = 0.0f;                              // kg
        float load = 0.0f;                                    // N
    };
    // What a wheel carries from step to step.
    struct Spin {
        float angularVelocity = 0.0f;                     // rad/s
        float forwardCreep = 0.0f, sidewaysCreep = 0.0f;  // m the patch crept while gripping statically
    };
    struct Forces {
        float forward = 0.0f, sideways = 0.0f;  // N on the body, mean over the step
        float forwardSlip = 0.0f;               // ratio
        float sidewaysSlip = 0.0f;              // rad
    };

    TyreIntegrator(const Wheel& wheel, const Contact& contact, float deltaSeconds, int substeps);

    Forces Run(Spin& spin) const;
    Forces RunEverySubstep(Spin& spin) const;

    // An airborne wheel: motor and brake alone.
    static float SpinFree(float angularVelocity, float motorTorque, float brakeTorque, float inertia, float seconds);

private:
    struct State {
        float angularVelocity, forwardSpeed, sidewaysSpeed, forwardCreep, sidewaysCreep;
    };
    struct Sums {
        float forward = 0.0f, sideways = 0.0f, tyreSpeed = 0.0f;
    };
    struct SubstepForce {
        float forward, sideways;
        bool locked;
        bool forwardFree, sidewaysFree;  // neither capped nor shared
    };
    State Begin(const Spin& spin) const;
    Forces End(const State& state, const Sums& sums, Spin& spin) const;
    float StaticShare(const State& state) const;
    SubstepForce ForceAt(State& state) const;
    void Substep(State& state, Sums& sums) const;
    bool Rolling(const State& state) const;
    float FreeSlipAcceleration(const State& state) const;
    float SidewaysLimit(float sidewaysSpeed, float forwardSpeed, float staticShare) const;
    bool RollingForce(float slipSpeed, float forwardSpeed, float freeSlipAccel, float& forward, float& sideways,
                      float* slope = nullptr) const;
    float SharedSlopeFactor(float sidewaysBefore, float sidewaysAfter) const;
    float RollingForward(float slipSpeed, float forwardSpeed, float sideways, float freeSlipAccel) const;
    int ClosedFormBlock(State& state, int count, Sums& sums) const;
    float SlipRatio(float slope) const;
    bool Converges(float slope) const;
    float SettlingSideways(float sidewaysSpeed, int count, float& speedAfter) const;
    float CappedSideways(const State& state, float atStart, float share, int count, State& after) const;
    int HeldBlock(State& state, int count, Sums& sums) const;
    bool Holds(const State& state) const;
    float StaticShareDrift(const State& from, const State& to, float staticShare) const;

    Wheel wheel_;
    Contact contact_;
    float deltaSeconds_;
    int substeps_;
    float h_;                           // s, one sub-step
    float inverseMass_;                 // 1/kg: the slip's answer to a force, body share and spin together
    float settle_;                      // s
    float creepGain_;                   // 1/s²
    float rollingTorque_;               // N·m
    float inverseForwardMost_, inverseSidewaysMost_;  // 1/N, of the most each curve gives (0 for none)
    float substepRate_;                               // 1/s
    float slipMass_;                                  // kg, 1 / inverseMass_
    float rollingSpin_;                               // rad/s a wheel must spin faster than to roll through a block
    float forceTolerance_;              // N the closed form may be off the sub-steps' balance
};

}  // namespace mw
