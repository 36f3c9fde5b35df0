#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/tyre_integrator.h"

namespace mw {
namespace {

constexpr float kStep = 0.02f;  // s

// A wheel and its share of the body at rest.
struct WheelOnBody {
    const char* name;
    float radius;      // m
    float mass;        // kg
    float sprungMass;  // kg
    float load;        // N
};
// The test car's wheel under a quarter of 1,000 kg; the monowheel's light wheel under 30 kg.
const WheelOnBody kWheels[] = {{"car wheel", 0.35f, 20.0f, 250.0f, 2452.0f},
                               {"monowheel wheel", 0.45f, 8.0f, 30.0f, 294.0f}};

// One manoeuvre of a test-car wheel: its torques, the contact's motion over the ground (speeds at
// the first step, then changing by the acceleration each step) and the spin it starts with.
struct Manoeuvre {
    const char* name;
    float motorTorque, brakeTorque;  // N·m
    float stiffness;
    float forwardSpeed, sidewaysSpeed;  // m/s
    float forwardAcceleration;          // m/s², of the contact between steps
    float forwardGravity;               // m/s² along the ground
    float startSlip;                    // slip ratio of the spin at the start
    int substeps;
};

TyreIntegrator::Wheel TestWheel(const WheelOnBody& w, const Manoeuvre& m) {
    TyreIntegrator::Wheel wheel;
    wheel.radius = w.radius;
    wheel.inertia = 0.5f * w.mass * w.radius * w.radius;
    wheel.motorTorque = m.motorTorque;
    wheel.brakeTorque = m.brakeTorque;
    wheel.forward = {0.08f, 1.0f, 0.8f, 0.8f, m.stiffness};
    wheel.sideways = {0.14f, 1.0f, 0.5f, 0.75f, m.stiffness};
    return wheel;
}

// The closed form against every sub-step, step after step on the same contact, each step from the
// same start: the mean forces within 1 % of the load (0.2 % for the car's wheel), the spin within
// 0.1 % of the rolling spin (at least 0.01 rad/s) and the slips within 0.001, in every step from the
// first, with the spin off its balance, through a wheel that locks, to the settled state.
TEST(TyreIntegrator, ClosedFormMatchesEverySubstep) {
    const Manoeuvre cases[] = {
        {"rolling freely at 20 m/s", 0, 0, 1, 20, 0, 0, 0, 0, 100},
        {"first gear pull at 5 m/s", 790, 0, 1, 5, 0, 4, 0, 0, 100},
        {"cruising at 30 m/s", 120, 0, 1, 30, 0, 0.5f, 0, 0.01f, 100},
        {"gear change: drive gone", 0, 0, 1, 15, 0, 0, 0, 0.05f, 100},
        {"braking within the grip", 0, 700, 1, 20, 0, -7, 0, 0, 100},
        {"braking at 2 m/s", 0, 500, 1, 2, 0, -6, 0, -0.05f, 100},
        {"cornering under drive", 300, 0, 1, 15, 0.8f, 0, 0, 0.02f, 100},
        {"sliding sideways", 0, 0, 1, 15, 3, 0, 0, 0, 100},
        {"wheelspin on sand", 790, 0, 0.45f, 8, 0, 2, 0, 0.3f, 100},
        {"locked by the brake", 0, 3000, 1, 20, 0, -8, 0, -1, 100},
        {"climbing a 10 degree slope", 500, 0, 1, 6, 0, 0, 1.7f, 0.03f, 100},
        {"parked, braked on a slope", 0, 1000, 1, 0, 0, 0, 1.7f, 0, 100},
        {"parked and nudged", 0, 1000, 1, 0.05f, 0.02f, 0, 1.7f, 0, 100},
        {"pulling away from rest", 200, 0, 1, 0, 0, 0.5f, 0, 0, 100},
        {"fast, above the threshold", 150, 0, 1, 45, 0.5f, 0, 0, 0.01f, 20},
    };
    for (const WheelOnBody& w : kWheels)
        for (const Manoeuvre& m : cases) {
            SCOPED_TRACE(::testing::Message() << w.name << ", " << m.name);
            TyreIntegrator::Wheel wheel = TestWheel(w, m);
            float reference = std::max(std::fabs(m.forwardSpeed), 1.0f);
            float rolling = reference / w.radius;  // rad/s
            float start = (m.forwardSpeed + m.startSlip * reference) / w.radius;
            TyreIntegrator::Spin full{start}, fast{start};
            float worstForce = 0.0f, worstSpin = 0.0f, worstSlip = 0.0f;
            for (int step = 0; step < 50; ++step) {
                float forwardSpeed = m.forwardSpeed + step * kStep * m.forwardAcceleration;
                TyreIntegrator::Contact contact{forwardSpeed, m.sidewaysSpeed, -m.forwardGravity, 0.0f, w.sprungMass, w.load};
                TyreIntegrator::Forces expected =
                    TyreIntegrator(wheel, contact, kStep, m.substeps).RunEverySubstep(full);
                TyreIntegrator::Forces got = TyreIntegrator(wheel, contact, kStep, m.substeps).Run(fast);
                worstForce = std::max({worstForce, std::fabs(got.forward - expected.forward),
                                       std::fabs(got.sideways - expected.sideways)});
                worstSpin = std::max(worstSpin, std::fabs(fast.angularVelocity - full.angularVelocity));
                worstSlip = std::max({worstSlip, std::fabs(got.forwardSlip - expected.forwardSlip),
                                      std::fabs(got.sidewaysSlip - expected.sidewaysSlip)});
                fast = full;  // each step from the same start, so that differences do not add up
            }
            EXPECT_LE(worstForce, (w.sprungMass > 100.0f ? 0.002f : 0.01f) * w.load);
            EXPECT_LE(worstSpin, std::max(0.001f * rolling, 0.01f));
            EXPECT_LE(worstSlip, 0.001f);
        }
}

}  // namespace
}  // namespace mw
