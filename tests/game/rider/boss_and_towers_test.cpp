/*
 * Checks how bosses and stone-throwing towers fight the rider, in a loaded level stepped at 64
 * frames a second. LoadLevel comes first, because placing a boss or tower reads the monowheel's
 * position. A test then sets the fields it needs, runs the frames and compares health, money,
 * goals and surviving objects. Timings are bracketed by a check just before the expected moment
 * and one just after. Objects expected to vanish are held in Ref, which reads false once they are
 * gone, where a raw pointer would dangle.
 */
#include "game/flow/enemys_controller.h"
#include "game/flow/level_goals.h"
#include "game/rider/boss.h"
#include "game/rider/enemy_shooter.h"
#include "game/rider/missle.h"
#include "game/rider/monowheel_collision.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

class BossAndTowersTest : public CombatTest {
protected:
    // A boss of 30 health that stands still where it is placed.
    Boss* PlaceBoss(Vector3 offset) {
        // The agent's speed goes to zero before the next frame runs, so the boss does not walk off
        // the distance a test chose.
        auto* boss = Place("Boss", offset)->GetComponent<Boss>();
        boss->_agent->speed = 0.0f;
        boss->ammountHealth = 30;
        return boss;
    }
    // A tower 7 m ahead that throws every 2 s.
    GameObject* PlaceTower(Vector3 offset = Vector3(0, 0, 7)) {
        GameObject* tower = Place("Tower", offset);
        tower->GetComponentInChildren<EnemyShooter>()->dilay = 2.0f;
        return tower;
    }
    int Stones() { return static_cast<int>(engine.activeScene().FindObjectsOfType<Missle>().size()); }
};

TEST_F(BossAndTowersTest, ABossWithThirtyHealthDiesOnTheThirdHitOfForceTenAndIsPushedAndFlashedBefore) {
    LoadLevel();
    // With no kills asked for and one boss, this single death is enough to end the level.
    EnemysController::Instance()->targetEnemys = 0;
    LevelGoals::Instance()->maxBosses = 1;
    Boss* boss = PlaceBoss(Vector3(0, 0, 12));
    Ref<GameObject> object = boss->gameObject();
    Frames(2);
    for (int hit = 1; hit <= 2; ++hit) {
        Vector3 before = boss->transform()->position();
        boss->DamageBoss(10, *monowheel->transform());
        // Six frames are about 0.09 s, early enough to catch the push and flash; the further
        // second below is past both.
        Frames(6);
        EXPECT_FALSE(boss->_rb->isKinematic) << hit;
        EXPECT_GT(boss->transform()->position().z, before.z) << hit << ": pushed away from the monowheel";
        EXPECT_NE(boss->body->material()->color, boss->normalColor) << hit << ": flashed";
        EXPECT_EQ(boss->ammountHealth, 30 - 10 * hit);
        RunSeconds(1.0);
        EXPECT_TRUE(boss->_rb->isKinematic) << hit;
        EXPECT_EQ(boss->body->material()->color, boss->normalColor) << hit;
    }
    // Read before the third hit, since the payment is checked straight after it with no frame run
    // between.
    int money = wallet->LevelMoney();
    boss->DamageBoss(10, *monowheel->transform());
    EXPECT_TRUE(boss->isDie);
    EXPECT_EQ(wallet->LevelMoney(), money + boss->price);
    EXPECT_EQ(LevelGoals::Instance()->bosses, 1);
    EXPECT_TRUE(LevelController::Instance()->isLevelEnd);
    boss->DamageBoss(10, *monowheel->transform());
    EXPECT_EQ(boss->ammountHealth, 0) << "a dead boss takes no hits";
    RunSeconds(2.3);
    EXPECT_TRUE(object) << "shrinking";
    RunSeconds(0.4);
    EXPECT_FALSE(object);
}

TEST_F(BossAndTowersTest, ARidingMonowheelHitsABossWithItsForce) {
    LoadLevel();
    monowheel->gameObject()->GetComponentInChildren<MonowheelCollision>()->force = 10;
    Boss* boss = PlaceBoss(Vector3(0, 0, 8));
    HoldAhead();
    RunSeconds(3.0);
    EXPECT_EQ(boss->ammountHealth, 20);
    EXPECT_EQ(health->ammmountHealth, health->monowheelSkins->GetSkin()->health) << "no swing at a rider who rides";
}

TEST_F(BossAndTowersTest, AStandingRiderAgainstABossTakesFifteenAtPointEightAndOnePointSixSeconds) {
    LoadLevel();
    health->ammmountHealth = 100;
    int full = health->ammmountHealth;
    PlaceBoss(Vector3(0, 0, 1.45f));
    struct Mark {
        double at;
        int lost;
    } marks[] = {{0.75, 0}, {0.85, 15}, {1.55, 15}, {1.7, 30}, {2.0, 30}};
    double now = 0.0;
    for (const Mark& mark : marks) {
        // Marks are absolute times, so just the gap is run: from 0.75 to 0.85 that is 0.1 s,
        // across the first swing.
        RunSeconds(mark.at - now);
        now = mark.at;
        EXPECT_EQ(full - health->ammmountHealth, mark.lost) << mark.at << " s";
    }
}

TEST_F(BossAndTowersTest, ADestroyedBossNeverLandsItsSwing) {
    LoadLevel();
    int full = health->ammmountHealth;
    Boss* boss = PlaceBoss(Vector3(0, 0, 6));
    Frames(1);
    // The swing is started directly and the boss destroyed before it lands; the second that
    // follows outlasts the 0.8 s a first swing needs.
    boss->Attack(*health);
    Object::Destroy(boss->gameObject());
    RunSeconds(1.0);
    EXPECT_EQ(health->ammmountHealth, full);
}

TEST_F(BossAndTowersTest, ABossCountsAmongTheEnemiesAndReactsToALoss) {
    LoadLevel();
    int before = EnemysController::Instance()->maxEnemys;
    // Placed without PlaceBoss, which sets the speed to zero itself and would leave the last check
    // proving nothing.
    Boss* boss = Place("Boss", Vector3(0, 0, 10))->GetComponent<Boss>();
    Frames(1);
    EXPECT_EQ(EnemysController::Instance()->maxEnemys, before + 1);
    LevelController::Instance()->LevelFailed();
    EXPECT_EQ(boss->_agent->speed, 0.0f);
}

TEST_F(BossAndTowersTest, ATowerThrowsTwoSecondsAfterTheRiderEntersItsRangeAndKeepsItsTimerWhileTheRiderIsAway) {
    LoadLevel();
    GameObject* tower = PlaceTower();
    auto* shooter = tower->GetComponentInChildren<EnemyShooter>();
    RunSeconds(1.5);
    EXPECT_EQ(Stones(), 0);
    // Time in range adds up as 1.5 + 0.4 = 1.9 s without a stone, then 2.1 s with one; the second
    // spent 60 m away must not count, or a stone would fly too early.
    tower->transform()->SetPosition(RiderPosition() + Vector3(0, 0, 60));
    RunSeconds(1.0);
    EXPECT_FALSE(shooter->target);
    EXPECT_EQ(Stones(), 0) << "no rider in range, no time counted";
    tower->transform()->SetPosition(RiderPosition() + Vector3(0, 0, 7));
    RunSeconds(0.4);
    EXPECT_EQ(Stones(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Stones(), 1) << "0.5 s more in range";
}

TEST_F(BossAndTowersTest, AStoneHitsTheStandingRiderForTwo) {
    LoadLevel();
    int full = health->ammmountHealth;
    PlaceTower();
    RunSeconds(2.7);
    EXPECT_EQ(full - health->ammmountHealth, 2);
}

TEST_F(BossAndTowersTest, AStoneAimedWhereTheRiderWasIsRemovedAfterItsLifetime) {
    LoadLevel();
    GameObject* tower = Place("Tower", Vector3(0, 0, 60));
    auto* shooter = tower->GetComponentInChildren<EnemyShooter>();
    GameObject* inTheAir = engine.activeScene().CreateObject("WhereTheRiderJumped");
    inTheAir->transform()->SetPosition(tower->transform()->position() + Vector3(3, 4, -3));
    Frames(1);
    shooter->target = inTheAir->transform();
    // A timer already at its limit makes the throw due on the next frame, without a rider in
    // range.
    shooter->timer = shooter->dilay;
    Frames(1);
    ASSERT_TRUE(shooter->rock);
    Ref<GameObject> stone = shooter->rock;
    RunSeconds(EnemyShooter::kStoneLifeSeconds - 0.2);
    ASSERT_TRUE(stone) << "hanging where it was aimed";
    EXPECT_EQ(stone->transform()->position(), inTheAir->transform()->position());
    RunSeconds(0.3);
    EXPECT_FALSE(stone);
}

}  // namespace
}  // namespace mw
