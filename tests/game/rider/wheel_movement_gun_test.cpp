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

TEST_F(WheelMovementTest, TheStickDrivesTheBodyAndSpinsTheWheel) {
    Build();
    Quaternion orbitStart = mover->wheelOrbit->localRotation();
    Press(true);  // stick straight up
    EXPECT_TRUE(mover->isControll);
    EXPECT_NEAR(mover->yInput, 1.0f, 1e-3f);
    EXPECT_NEAR(mover->xInput, 0.0f, 1e-3f);
    float speedMovement = mover->speedMovement;
    float secondsPerTurn = mover->speed;
    Frames(10);
    EXPECT_NEAR(mover->speedMovement, speedMovement + 10 * 0.05f, 1e-3f);
    EXPECT_NEAR(mover->speed, secondsPerTurn - 10 * 0.005f, 1e-4f);
    EXPECT_NEAR(body->velocity().z, mover->yInput * mover->speedMovement, 0.15f);  // set at the last step
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
    EXPECT_GT(Quaternion::Angle(mover->wheelOrbit->localRotation(), orbitStart), 1.0f);

    Release();
    EXPECT_FALSE(mover->isControll);
    EXPECT_FLOAT_EQ(mover->speed, 2.0f);
    float released = mover->speedMovement;
    Frames(5);
    EXPECT_NEAR(mover->speedMovement, released - 5 * 0.1f, 1e-3f) << "slows by 0.1 a frame down to 5";
    Frames(100);
    EXPECT_LE(mover->speedMovement, 5.0f);
    EXPECT_GT(mover->speedMovement, 4.8f);
}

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
    gun->SetTimeShooting(0.5f);
    EXPECT_FLOAT_EQ(gun->dilayToShot, 0.5f);
}

}  // namespace
}  // namespace mw
