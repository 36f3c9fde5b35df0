/*
 * Checks when a gun fires and how its shot leaves, then how a rider loses health and what follows
 * from death or a win. The gun tests use a bare scene and detect shots by counting rigidbodies, so
 * intervals can be checked to the exact frame. The health tests load the level first, then throw
 * stones or call Damage directly and read back the health, the bar and the level's verdict.
 */
#include "game/rider/gun.h"
#include "game/rider/missle.h"
#include "platform/core/resources.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

// One gun in a bare scene, firing the game's shot template from a muzzle turned 30 degrees about y.
class GunTimingTest : public ::testing::Test {
protected:
    // A power of two is exact in binary, so 32 frames add up to exactly 0.5 s and the frame counts
    // below carry no rounding error.
    static constexpr double kFrameSeconds = 1.0 / 64.0;

    void SetUp() override {
        engine.ResetScene("Guns");
        GameObject* object = GameObject::Create("Gun");
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(object->transform(), false);
        muzzle->transform()->SetPositionAndRotation(Vector3(0, 5, 0), Quaternion::Euler(0, 30, 0));
        gun = object->AddComponent<Gun>();
        gun->prefabMissle = Prefab{"MonowheelShot"};
        gun->pointSpawnMissle = muzzle->transform();
        gun->forceShoot = 6.0f;
        gun->dilayToShot = 0.5f;
        // The gun is still closed during this frame, so it adds nothing to the interval: the first
        // shot still takes the full 32 frames after opening.
        engine.Frame();
    }

    // Counts every rigidbody in the scene, so a test that adds another body here would upset the
    // count.
    int Shots() { return static_cast<int>(engine.activeScene().FindObjectsOfType<Rigidbody>().size()); }
    // Frames until the next shot leaves, at most limit; -1 if none.
    int FramesToNextShot(int limit) {
        // Returns on the very frame the shot appears, so back-to-back calls measure from one shot
        // to the next. A shot that vanished in the same frame as another left would hide it.
        int before = Shots();
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame();
            if (Shots() > before) return frame;
        }
        return -1;
    }

    Engine engine{EngineConfig{kFrameSeconds, false, 0, MW_TEST_ASSET_DIR}};
    Gun* gun = nullptr;
};

TEST_F(GunTimingTest, AnOpenGunFiresWhenTheIntervalIsFullThenEveryInterval) {
    gun->SetShooting(true);
    EXPECT_EQ(FramesToNextShot(40), 32) << "0.5 s of 1/64 s frames";
    EXPECT_EQ(FramesToNextShot(40), 32);
    gun->SetShooting(true);  // opening again keeps the interval running
    EXPECT_EQ(FramesToNextShot(40), 32);
}

// Closing keeps the time already counted: 19 frames before and 13 after make the 32 of one
// interval. The 100 closed frames between them would hold three shots if the gun kept firing.
TEST_F(GunTimingTest, TimeBeforeClosingCountsAfterReopening) {
    gun->SetShooting(true);
    EXPECT_EQ(FramesToNextShot(19), -1);  // 0.297 s, then closed
    gun->SetShooting(false);
    EXPECT_EQ(FramesToNextShot(100), -1) << "a closed gun does not fire";
    gun->SetShooting(true);
    EXPECT_EQ(FramesToNextShot(40), 13) << "the 0.203 s left of the interval";
}

TEST_F(GunTimingTest, AShotLeavesAlongTheMuzzlesRightAxisAtImpulseOverMass) {
    gun->SetShooting(true);
    ASSERT_EQ(FramesToNextShot(40), 32);
    engine.Frame();
    std::vector<Rigidbody*> shots = engine.activeScene().FindObjectsOfType<Rigidbody>();
    ASSERT_EQ(shots.size(), 1u);
    Vector3 right = Quaternion::Euler(0, 30, 0) * Vector3::right();
    // The mass is read from the shot itself, so the expected speed follows the template. The tight
    // tolerance also rules out gravity, which at 9.8 m/s² would add about 0.15 m/s in a single
    // frame.
    Vector3 expected = right * (gun->forceShoot / shots[0]->mass);  // 6 N·s on 0.2 kg: 30 m/s
    EXPECT_LT((shots[0]->velocity() - expected).magnitude(), 1e-3f);
}

// A rider on the small layout, hit by stones and hurt until it dies.
using RiderHealthTest = CombatTest;

// A stone (a Missle on a trigger sphere) thrown from above at the given speed.
GameObject* ThrowStone(Vector3 from, Vector3 velocity) {
    GameObject* stone = GameObject::Create("Stone");
    auto* body = stone->AddComponent<Rigidbody>();
    // Without gravity the stone keeps the speed it was given, so the tests can work out its travel
    // time as distance over speed.
    body->useGravity = false;
    stone->AddComponent<SphereCollider>()->isTrigger = true;
    stone->AddComponent<Missle>();
    // No frame has run since the stone was created, so it cannot touch anything at its initial
    // position.
    stone->transform()->SetPosition(from);
    body->SetVelocity(velocity);
    return stone;
}

TEST_F(RiderHealthTest, AStoneDealsTwoDamageWhateverItsSpeedAndIsGone) {
    LoadLevel();
    for (float speed : {2.0f, 40.0f}) {
        // Read again for each stone, because the damage of the first carries over to the second.
        // At 2 m/s the 3 m drop takes the whole 1.5 s run at most, at 40 m/s under 0.1 s.
        int before = health->ammmountHealth;
        Ref<GameObject> stone = ThrowStone(RiderPosition() + Vector3(0, 3.0f, 0), Vector3(0, -speed, 0));
        RunSeconds(1.5);
        EXPECT_EQ(health->ammmountHealth, before - 2) << speed << " m/s";
        EXPECT_FALSE(stone) << speed << " m/s";
    }
}

TEST_F(RiderHealthTest, AStoneOnTheGroundIsGoneWithoutHarm) {
    LoadLevel();
    int before = health->ammmountHealth;
    // Four metres to the side misses the rider, and 1 m at 5 m/s reaches the ground in about 0.2
    // s.
    Ref<GameObject> stone = ThrowStone(RiderPosition() + Vector3(4, 1, 0), Vector3(0, -5, 0));
    RunSeconds(1.0);
    EXPECT_FALSE(stone);
    EXPECT_EQ(health->ammmountHealth, before);
}

TEST_F(RiderHealthTest, HealthStartsAtTheSkinsAndTheBarShowsIt) {
    LoadLevel();
    SO_MonowheelSkin* skin = monowheel->gameObject()->GetComponent<MonowheelSkins>()->GetSkin();
    EXPECT_EQ(health->ammmountHealth, skin->health);
    EXPECT_FLOAT_EQ(health->_sliderHealth->maxValue, static_cast<float>(skin->health));
    health->Damage(3);
    // No frame runs after Damage, so the bar has to be updated within the call itself.
    EXPECT_FLOAT_EQ(health->_sliderHealth->value(), static_cast<float>(skin->health - 3));
}

// Health is not clamped at zero: 1 - 5 gives -4, and the later hit of 1 gives -5. Death and the
// verdict are set inside Damage, before any frame runs, while the lose screen is still hidden
// after 0.55 s and up by 2.55 s.
TEST_F(RiderHealthTest, ARiderWithOneHealthTakingFiveDiesAndTheLevelIsLost) {
    LoadLevel();
    health->ammmountHealth = 1;
    health->Damage(5);
    EXPECT_TRUE(monowheel->isDie);
    EXPECT_EQ(LevelController::Instance()->verdict(), "failed");
    RunSeconds(0.55);
    EXPECT_NEAR(health->canvasHealth->transform()->localScale().x, 0.0f, 1e-4f) << "the bar shrinks to nothing in 0.5 s";
    EXPECT_FALSE(Shown("LoseScreen"));
    RunSeconds(2.0);
    EXPECT_TRUE(Shown("LoseScreen"));
    health->Damage(1);  // damage after death moves the bar on and changes nothing else
    EXPECT_EQ(health->ammmountHealth, -5);
    EXPECT_EQ(LevelController::Instance()->verdict(), "failed");
}

TEST_F(RiderHealthTest, WinningHidesTheHealthBarAtOnce) {
    LoadLevel();
    // Checked first, since a bar that was hidden from the start would let the test pass without
    // the win doing anything.
    ASSERT_TRUE(health->canvasHealth->activeSelf());
    Exec("win");
    EXPECT_FALSE(health->canvasHealth->activeSelf());
}

}  // namespace
}  // namespace mw
