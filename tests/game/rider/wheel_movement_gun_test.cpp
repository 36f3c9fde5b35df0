#include <algorithm>
#include <cmath>

#include "game/rider/gun.h"
#include "game/rider/wheel_movement.h"
#include "platform/anim/animator.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/rider/rider_level_fixture.h"

namespace mw {
namespace {

// A stand-alone mover in the level scene, driven by the same floating stick.
class WheelMovementTest : public RiderLevelTest {
protected:
    void Build() {
        LoadLevel();
        monowheel->body()->isKinematic = true;  // the stick drives only the mover: the rider stays at the start
        GameObject* object = GameObject::Create("Mover");
        object->SetActive(false);
        object->transform()->SetPosition(Vector3(30, 5, 0));
        body = object->AddComponent<Rigidbody>();
        body->useGravity = false;
        GameObject* orbit = GameObject::Create("Orbit");
        orbit->transform()->SetParent(object->transform(), false);
        mover = object->AddComponent<WheelMovement>();
        mover->wheelOrbit = orbit->transform();
        mover->speed = 1.0f;
        mover->speedMovement = 6.0f;
        object->SetActive(true);
        engine.Frame();
    }
    Rigidbody* body = nullptr;
    WheelMovement* mover = nullptr;
};

// Runs frames of the given length for the given seconds; the body's mean speed along z over them.
float MeasuredSpeed(Engine& engine, Rigidbody& body, double frameSeconds, double seconds) {
    int frames = static_cast<int>(std::lround(seconds / frameSeconds));
    float start = body.position().z;
    for (int i = 0; i < frames; ++i) engine.Frame(frameSeconds);
    return (body.position().z - start) / static_cast<float>(frames * frameSeconds);
}

TEST_F(WheelMovementTest, TheStickDrivesTheBodyAndSpinsTheWheel) {
    Build();
    Quaternion orbitStart = mover->wheelOrbit->localRotation();
    Vector3 start = body->position();
    Press(true);  // stick straight up
    EXPECT_TRUE(mover->isControll);
    EXPECT_NEAR(mover->yInput, 1.0f, 1e-3f);
    EXPECT_NEAR(mover->xInput, 0.0f, 1e-3f);
    Frames(10);
    EXPECT_GT(body->position().z - start.z, 0.5f);
    EXPECT_NEAR(body->position().x, start.x, 1e-3f);
    EXPECT_NEAR(body->position().y, start.y, 1e-3f);
    EXPECT_GT(Quaternion::Angle(mover->wheelOrbit->localRotation(), orbitStart), 1.0f);

    Release();
    EXPECT_FALSE(mover->isControll);
    EXPECT_FLOAT_EQ(mover->speed, 2.0f);  // seconds per turn once released
    Frames(200);
    EXPECT_NEAR(mover->speedMovement, 5.0f, 0.1f) << "slows down to 5 m/s and no further";
    // Held again, it sets off from that speed (and gains a little over the tenth of a second measured).
    Press(true);
    EXPECT_NEAR(MeasuredSpeed(engine, *body, kFrameSeconds, 0.1), 5.3f, 0.2f);
}

// The speed grows a step each frame up to 15 m/s: twice the frame rate reaches the cap in half the time,
// and no frame rate goes past it.
class WheelMovementFrameRateTest : public WheelMovementTest, public ::testing::WithParamInterface<double> {};

TEST_P(WheelMovementFrameRateTest, HeldStickSpeedsTheBodyUpToFifteenMetresASecond) {
    const double frameSeconds = GetParam();
    Build();
    Press(true);
    double secondsToCap = -1.0;
    float fastest = 0.0f;
    for (double held = 0.0; held < 6.0; held += 0.1) {
        float speed = MeasuredSpeed(engine, *body, frameSeconds, 0.1);
        fastest = std::max(fastest, speed);
        if (secondsToCap < 0.0 && speed > 14.8f) secondsToCap = held;
    }
    // 6 m/s up to 15 m/s by 0.05 a frame: 180 frames.
    EXPECT_NEAR(secondsToCap, 180 * frameSeconds, 0.15) << frameSeconds << " s frames";
    EXPECT_LT(fastest, 15.1f) << frameSeconds << " s frames";
    EXPECT_NEAR(body->velocity().z, 15.0f, 0.1f);
    EXPECT_NEAR(mover->speed, 0.2f, 0.01f) << "seconds per wheel turn, at its floor";
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, WheelMovementFrameRateTest, ::testing::Values(0.01, 0.02));

TEST(GunTest, OpeningAndClosingFireTheTriggersAndKeepTheTimer) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    engine.ResetScene("Guns");
    GameObject* object = GameObject::Create("Gun");
    auto* anim = object->AddComponent<Animator>();
    anim->controller = Resources::Load<AnimatorController>("MonowheelGun");
    auto* gun = object->AddComponent<Gun>();
    gun->anim = anim;
    gun->timer = 0.3f;
    engine.Frame();
    EXPECT_FALSE(gun->isShooting);
    EXPECT_TRUE(anim->IsInState("Closed"));
    gun->SetShooting(true);
    engine.Frame();
    EXPECT_TRUE(gun->isShooting);
    EXPECT_TRUE(anim->IsInState("Open"));
    gun->SetShooting(false);
    engine.Frame();
    EXPECT_FALSE(gun->isShooting);
    EXPECT_TRUE(anim->IsInState("Close"));
    EXPECT_FLOAT_EQ(gun->timer, 0.3f + 1.0f / 60.0f) << "the one open frame counted, closing kept it";
}

}  // namespace
}  // namespace mw
