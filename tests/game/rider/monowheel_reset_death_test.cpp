/*
 * Puts the rider through ground contact, water and death, and checks the reset, stage and report
 * that follow. The reset tests place the vehicle by hand and count firings of
 * BeforeResetVehicleAction; two of them make the body kinematic, so that the time spent lying down
 * decides when the reset comes. The death tests run the "die" console command and read the result
 * from the rider, its ragdoll and RunReport. LoadLevel has to come first in the level tests, since
 * it fills the monowheel, car and input pointers the helpers use.
 */
#include <nlohmann/json.hpp>

#include "game/rider/ground_check.h"
#include "platform/core/run_report.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/rider/rider_level_fixture.h"

namespace mw {
namespace {

using Stage = MonowheelStage;

// The vehicle held still by hand: lying on its side (head on the ground) or upright off the start.
class RiderResetTest : public RiderLevelTest {
protected:
    void HoldStill() {
        monowheel->body()->isKinematic = true;  // stays as placed
        // The count goes up through the vehicle's own reset event, so a second, unwanted reset
        // shows as 2 and is not hidden by the vehicle already being at its start.
        car->BeforeResetVehicleAction.Add([this] { ++resets; });
    }
    void LieDown() {
        Vector3 start = car->startpos->position();
        // A quarter turn about z lays it down. The offset of 2 and 3 puts it about 3.6 units from
        // the start, so a return to the reset point is plain in the position.
        car->transform()->SetPositionAndRotation(Vector3(start.x + 2.0f, 0.2f, start.z + 3.0f), Quaternion::Euler(0, 0, 90));
    }
    void StandUp() {
        Vector3 start = car->startpos->position();
        // The same x and z as in LieDown, so switching between the two changes the contact with
        // the ground and not the place.
        car->transform()->SetPositionAndRotation(Vector3(start.x + 2.0f, 0.5f, start.z + 3.0f), Quaternion::identity());
    }
    int resets = 0;
};

TEST_F(RiderResetTest, GroundContactsAddUpToOneResetAfterASecond) {
    LoadLevel();
    HoldStill();
    auto* check = engine.activeScene().FindObjectOfType<GroundCheck>();
    ASSERT_NE(check, nullptr);
    LieDown();
    RunSeconds(0.6);
    EXPECT_EQ(resets, 0);
    EXPECT_NEAR(check->timer, 0.6f, 0.021f) << "one physics step of 0.02 s either way";
    StandUp();
    RunSeconds(0.3);
    EXPECT_EQ(resets, 0);
    EXPECT_NEAR(check->timer, 0.6f, 0.021f) << "the timer is kept between contacts";
    LieDown();
    // The 0.6 s kept from before plus 0.42 s makes 1.02 s, just past the second. Had the pause
    // upright cleared the timer, 0.42 s alone would bring no reset.
    RunSeconds(0.42);
    StandUp();
    RunSeconds(0.3);
    EXPECT_EQ(resets, 1);
    EXPECT_LE(check->timer, 0.021f) << "cleared at the reset (the trigger follows the teleport a step late)";
}

TEST_F(RiderResetTest, AGroundResetPutsTheVehicleUprightAtItsResetPoint) {
    LoadLevel();
    HoldStill();
    LieDown();
    RunSeconds(1.1);
    ASSERT_EQ(resets, 1);
    EXPECT_LT((car->transform()->position() - car->startpos->position()).magnitude(), 0.01f);
    EXPECT_LT(Vector3::Angle(car->transform()->up(), Vector3::up()), 0.1f);
    EXPECT_TRUE(monowheel->resetEffect->isPlaying());
}

// Level index 3 has a pool ("Water") on its road.
TEST_F(RiderResetTest, TouchingWaterPutsTheVehicleBackAtItsResetPoint) {
    // Saved before LoadLevel, because the level index has to be in the store when the scene loads.
    SaveSystem::Save("indexLvl", 3);
    LoadLevel();
    GameObject* water = engine.activeScene().FindWithTag("Water").at(0);
    car->BeforeResetVehicleAction.Add([this] { ++resets; });
    Vector3 pool = water->transform()->position();
    car->transform()->SetPosition(Vector3(pool.x, 0.05f, pool.z));  // rolled onto it
    RunSeconds(0.1);
    EXPECT_EQ(resets, 1);
    // The body is not held still here and goes on moving after the reset, so the tolerance is
    // wider than the 0.01 of the ground test.
    EXPECT_LT((car->transform()->position() - car->startpos->position()).magnitude(), 0.2f);
    EXPECT_TRUE(monowheel->resetEffect->isPlaying());
}

TEST_F(RiderLevelTest, AfterDeathTouchesNeitherDriveNorChangeTheStage) {
    Monowheel& rider = LoadLevel();
    Press(true);
    RunSeconds(1.0);
    ASSERT_EQ(rider.stage(), Stage::Ride);
    std::vector<Rigidbody*> bones;
    for (const Ref<Rigidbody>& bone : rider._characterRagdoll->bones) {
        // Checked while the rider lives; without it, finding the bones free after death would not
        // show that death freed them.
        ASSERT_TRUE(bone && bone->isKinematic);
        bones.push_back(bone.get());
    }
    ASSERT_GE(bones.size(), 5u);

    Exec("die");
    EXPECT_TRUE(rider.isDie);
    EXPECT_EQ(rider.stage(), Stage::Wait);
    EXPECT_FALSE(rider.isRide);
    EXPECT_EQ(rider._characterRagdoll->transform()->parent(), nullptr) << "the ragdoll leaves the monowheel";
    for (Rigidbody* bone : bones) {
        EXPECT_FALSE(bone->isKinematic);
        // Velocity times mass gives back the impulse, which is the same for light and heavy bones:
        // at mass 2, an impulse of 8 shows as 4 m/s. No frame runs between the command and this
        // read, so gravity has not yet added to the y part.
        Vector3 kick = bone->velocity() * bone->mass;
        EXPECT_NEAR(kick.x, 8.0f, 1e-3f) << bone->gameObject()->name();
        EXPECT_NEAR(kick.z, 8.0f, 1e-3f) << bone->gameObject()->name();
        EXPECT_NEAR(bone->velocity().y, 0.0f, 1e-3f);
    }
    EXPECT_TRUE(rider.effectExplosion->isPlaying());
    EXPECT_TRUE(rider.die->isPlaying());
    EXPECT_TRUE(input->isLock());

    Release();
    RunSeconds(1.5);
    // Taken after 1.5 s, when the push from the ride has died down, so that later movement can be
    // put down to the new press.
    Vector3 resting = car->transform()->position();
    Press(true);
    RunSeconds(1.0);
    EXPECT_EQ(rider.stage(), Stage::Wait);
    // Driven, it would be metres away; the fallen rider's limbs may still nudge it a little.
    Vector3 moved = car->transform()->position() - resting;
    EXPECT_LT(Vector3(moved.x, 0.0f, moved.z).magnitude(), 0.3f) << "a locked input does not drive";
    for (const Ref<Gun>& gun : rider.guns) EXPECT_FALSE(gun->isShooting);

    rider.Die();  // a second death changes nothing
    EXPECT_EQ(rider.stage(), Stage::Wait);
}

TEST_F(RiderLevelTest, TheReportNamesTheStageTheSkinAndDeath) {
    LoadLevel();
    // Each call fills a fresh object, so a key left from an earlier stage cannot satisfy a later
    // check.
    auto report = [] {
        nlohmann::json json;
        RunReport::Get().Fill(json);
        return json;
    };
    EXPECT_EQ(report()["stage"], "Wait");
    EXPECT_EQ(report()["skin"], 0);
    EXPECT_EQ(report()["rider_dead"], false);
    Press(true);
    RunSeconds(0.4);
    EXPECT_EQ(report()["stage"], "Ride");
    Exec("die");
    EXPECT_EQ(report()["rider_dead"], true);
    EXPECT_EQ(report()["stage"], "Wait");
}

TEST_F(RiderLevelTest, DieOutsideTheLevelFails) {
    // The console command is run in a scene with no level loaded, so it has to fail with a message
    // and not act on a rider.
    engine.ResetScene("Empty");
    CommandResult result = Console::Get().Execute("die");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("no rider"), std::string::npos);
}

}  // namespace
}  // namespace mw
