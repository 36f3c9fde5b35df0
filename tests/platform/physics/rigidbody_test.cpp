/*
 * Runs rigid bodies for a set number of fixed steps and compares the result with simple mechanics:
 * free fall, friction on a slope, force modes, centre of mass, sleep and interpolation. Many tests
 * step once before acting, so that the body is already in the world when it is pushed or moved.
 * Times and distances are counted in steps of 0.02 s. The interpolation tests also call
 * engine.Frame with half a step, which draws a frame without advancing the physics, and check that
 * the drawn pose does not leak into the simulated one.
 */
#include <cmath>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/physic_material.h"

namespace mw {

TEST_F(PhysicsTest, DroppedBallLandsAfterFreeFallTime) {
    Ground();
    GameObject* ball = Ball(Vector3(0, 10.5f, 0));  // lowest point 10 m above the ground
    auto* recorder = ball->AddComponent<ContactRecorder>();
    int64_t firstStep = Time::fixedStepCount();
    // The cap of 200 steps is 4 s, while the fall takes sqrt(20 / 9.81) = 1.43 s, so a ball that
    // misses the ground fails the assertion below instead of looping for ever.
    for (int i = 0; i < 200 && recorder->collisionEnter == 0; ++i) Step();
    ASSERT_EQ(recorder->collisionEnter, 1);
    float landed = static_cast<float>(recorder->firstEnterStep - firstStep) * step;
    float predicted = std::sqrt(2.0f * 10.0f / 9.81f);
    // Contacts are noticed only at whole steps, so the landing can be off by up to one step.
    EXPECT_NEAR(landed, predicted, step);
}

TEST_F(PhysicsTest, GravityIsWritable) {
    GameObject* ball = Ball(Vector3(0, 10, 0));
    // Under normal gravity ten steps would drop the ball about 0.2 m, far outside the tolerance.
    world().settings().gravity = Vector3(0, 0, 0);
    Step(10);
    EXPECT_NEAR(ball->transform()->position().y, 10.0f, 1e-4f);
    world().settings().gravity = Vector3(0, -9.81f, 0);
}

struct SlopeCase {
    float degrees;
    bool slides;
};
class SlopeTest : public PhysicsTest, public ::testing::WithParamInterface<SlopeCase> {};

// Friction 0.6 on both sides: the friction angle is atan(0.6), about 31 degrees.
TEST_P(SlopeTest, BoxStaysBelowFrictionAngleAndSlidesAbove) {
    PhysicMaterial material;
    GameObject* slope = Box("Slope", Vector3(0, 0, 0), Vector3(20, 1, 20), false);
    slope->transform()->SetRotation(Quaternion::Euler(GetParam().degrees, 0, 0));
    slope->GetComponent<BoxCollider>()->material = &material;
    Vector3 up = slope->transform()->up();
    // Half the slope's thickness, half the box and a 0.01 m gap, measured along the slope's
    // normal. Turned like the slope, the box then lands flat on its face.
    GameObject* box = Box("Box", up * 1.01f, Vector3::one());
    box->transform()->SetRotation(slope->transform()->rotation());
    box->GetComponent<BoxCollider>()->material = &material;
    // Lets the box close the gap first, so that landing does not count as sliding.
    Step(10);
    Vector3 settled = box->transform()->position();
    // One second. At 40 degrees the box gains 9.81 * (sin 40 - 0.6 * cos 40), about 1.8 m/s², and
    // slides roughly 0.9 m, well over the 0.5 m asked for.
    Step(50);
    float moved = Vector3::Distance(settled, box->transform()->position());
    if (GetParam().slides)
        EXPECT_GT(moved, 0.5f);
    else
        EXPECT_LT(moved, 0.02f);
}
INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest, ::testing::Values(SlopeCase{15, false}, SlopeCase{25, false},
                                                              SlopeCase{40, true}, SlopeCase{50, true}));

struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedSpeed;
};
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesSpeedAsItsModeSays) {
    GameObject* go = Ball(Vector3(0, 5, 0), GetParam().mass);
    auto* body = go->GetComponent<Rigidbody>();
    body->useGravity = false;
    Step();
    body->AddForce(Vector3(8, 0, 0), GetParam().mode);
    Step();
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-3f);
}
// A push of 8 in each mode: Impulse divides by mass (8 / 4 = 2), VelocityChange ignores it, Force
// acts for one step and divides by mass (0.08), Acceleration acts for one step without mass
// (0.16). The last two have the 0.02 s step written in and must change with it.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Impulse, 1, 8}, ForceCase{ForceMode::Impulse, 4, 2},
                                           ForceCase{ForceMode::VelocityChange, 1, 8},
                                           ForceCase{ForceMode::VelocityChange, 7, 8},
                                           ForceCase{ForceMode::Force, 2, 8 * 0.02f / 2},
                                           ForceCase{ForceMode::Acceleration, 5, 8 * 0.02f}));

TEST_F(PhysicsTest, ForceAtOffsetPointSpinsTheBody) {
    GameObject* go = Box("Box", Vector3(0, 5, 0));
    auto* body = go->GetComponent<Rigidbody>();
    body->useGravity = false;
    Step();
    // Pushes along z at a point 0.5 m to the side of the centre, so the body turns about y as well
    // as moving. The pushed side then moves faster along z than the centre does.
    body->AddForceAtPosition(Vector3(0, 0, 1), Vector3(0.5f, 5, 0), ForceMode::Impulse);
    Step();
    EXPECT_GT(body->angularVelocity().magnitude(), 0.1f);
    Vector3 edge = body->GetPointVelocity(Vector3(0.5f, 5, 0));
    EXPECT_GT(edge.z, body->velocity().z);
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
    GameObject* go = Ball(Vector3(0, 5, 0));
    go->GetComponent<Rigidbody>()->constraints = FreezePositionY;
    Step(20);
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    GameObject* go = Ball(Vector3(0, 5, 0));
    go->GetComponent<Rigidbody>()->useGravity = false;
    Step();
    go->transform()->SetPosition(Vector3(3, 7, 0));
    Step();
    EXPECT_NEAR(go->GetComponent<Rigidbody>()->position().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, CompoundBodyTakesChildCollidersAndTheirMass) {
    GameObject* root = Box("Root", Vector3(0, 5, 0));
    GameObject* child = scene.CreateObject("Child", root->transform());
    child->transform()->SetLocalPosition(Vector3(2, 0, 0));
    child->AddComponent<BoxCollider>();
    Step();
    auto* body = root->GetComponent<Rigidbody>();
    EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    // Two boxes of equal mass at x = 0 and x = 2 balance at x = 1.
    EXPECT_NEAR(body->centerOfMass().x, 1.0f, 1e-3f);
    // A centre set by hand replaces the computed one and must survive the next step.
    body->SetCenterOfMass(Vector3(0, -1, 0));
    Step();
    EXPECT_NEAR(body->centerOfMass().y, -1.0f, 1e-4f);
}

TEST_F(PhysicsTest, RestingBodyFallsAsleepAndWakesOnForce) {
    Ground();
    GameObject* go = Box("Box", Vector3(0, 0.5f, 0));
    auto* body = go->GetComponent<Rigidbody>();
    Step(200);
    EXPECT_TRUE(body->IsSleeping());
    // No step follows before the check: the push itself has to wake the body.
    body->AddForce(Vector3(0, 100, 0), ForceMode::Impulse);
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(PhysicsTest, SleepThresholdsAreSettings) {
    // With both limits at zero the resting box does not count as slow enough to sleep. Raising
    // them later on the same box shows that the settings are read while the world runs.
    world().settings().sleepLinearVelocity = 0;
    world().settings().sleepAngularVelocity = 0;
    Ground();
    auto* body = Box("Box", Vector3(0, 0.5f, 0))->GetComponent<Rigidbody>();
    Step(200);
    EXPECT_FALSE(body->IsSleeping());
    world().settings().sleepLinearVelocity = 0.05f;  // m/s
    world().settings().sleepAngularVelocity = 0.05f;  // rad/s
    Step(200);
    EXPECT_TRUE(body->IsSleeping());
}

// Records where the frame draws its object (after the per-frame callbacks) and where the next
// physics step finds it.
class PoseProbe : public Component {
public:
    Vector3 drawn, atStep;
    void LateUpdate() override { drawn = transform()->position(); }
    void FixedUpdate() override { atStep = transform()->position(); }
};

TEST_F(PhysicsTest, InterpolatedBodyIsDrawnBetweenStepsAndSimulatedFromItsOwnPose) {
    GameObject* go = Ball(Vector3(0, 5, 0));
    auto* probe = go->AddComponent<PoseProbe>();
    auto* body = go->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->SetVelocity(Vector3(1, 0, 0));
    Step(3);
    // At 1 m/s the body covers 0.02 m a step, so it is drawn about 0.01 m behind its simulated
    // position. If the drawn pose were left on the transform, the next step would start from
    // there.
    engine.Frame(step * 0.5f);  // no physics step: drawn half way between the last two poses
    Vector3 simulated = body->position();
    EXPECT_LT(probe->drawn.x, simulated.x);
    EXPECT_GT(probe->drawn.x, simulated.x - step);
    // Between frames and in the next step the object is where the physics put it.
    EXPECT_EQ(go->transform()->position(), simulated);
    Step(1);
    EXPECT_EQ(probe->atStep, simulated);
    EXPECT_NEAR(body->position().x, simulated.x + step, 1e-4f);
}

TEST_F(PhysicsTest, AHandMoveOfAnInterpolatedBodyBetweenStepsIsKept) {
    GameObject* go = Ball(Vector3(0, 5, 0));
    auto* body = go->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->SetVelocity(Vector3(1, 0, 0));
    Step(3);
    go->transform()->SetPosition(Vector3(10, 2, 0));  // a reset
    // Drawing must not put an interpolated pose from before the move over the new position.
    engine.Frame(step * 0.5f);                        // no physics step in this frame
    EXPECT_EQ(go->transform()->position(), Vector3(10, 2, 0));
    Step(1);
    // The body keeps its 1 m/s through the move and so drifts 0.02 m in the step; the tolerance
    // leaves room for that.
    EXPECT_NEAR(body->position().x, 10.0f, 0.1f);
    EXPECT_NEAR(body->position().y, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, AKinematicInterpolatedBodyStaysWhereItIsPlaced) {
    GameObject* go = Ball(Vector3(0, 5, 0));
    auto* body = go->GetComponent<Rigidbody>();
    body->isKinematic = true;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    Step(2);
    for (Vector3 place : {Vector3(3, 1, 0), Vector3(-2, 4, 1)}) {
        go->transform()->SetPosition(place);
        Step(1);
        // Blending with the previous place would show here: after the first move, half way from
        // (0, 5, 0) would be (1.5, 3, 0).
        engine.Frame(step * 0.5f);  // drawn between steps
        EXPECT_EQ(go->transform()->position(), place);
        EXPECT_EQ(body->position(), place);
    }
}

// The scale read from a turning body's matrix wobbles in its last bits; that must not rebuild the
// body (and put it back on its interpolated, one-step-old transform) every step.
TEST_F(PhysicsTest, TurningInterpolatedBodyKeepsMoving) {
    std::vector<Rigidbody*> bodies;
    for (auto mode : {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate}) {
        // The two bodies differ only in interpolation mode and start 20 m apart, so they cannot
        // touch.
        GameObject* go = Box("Turning", Vector3(0, 5, bodies.size() * 20.0f), Vector3(1.8f, 0.6f, 4.0f));
        GameObject* child = scene.CreateObject("Child", go->transform());
        child->AddComponent<BoxCollider>()->isTrigger = true;
        auto* body = go->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->interpolation = mode;
        bodies.push_back(body);
    }
    Step(1);
    std::vector<Vector3> starts;
    for (Rigidbody* body : bodies) {
        body->SetVelocity(Vector3(10, 0, 0));
        body->SetAngularVelocity(Vector3(0, 2.5f, 0));
        starts.push_back(body->position());
    }
    // 60 steps at 10 m/s make 12 m. Falling back by a single step would cost 0.2 m, four times the
    // tolerance.
    Step(60);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->position().x - starts[i].x, 10.0f * 60 * step, 0.05f) << "body " << i;
}

}  // namespace mw
