/*
 * Runs the boosters and their weapons inside a loaded level: boxes that start them, rockets, mines
 * and blades that hurt enemies, and the console commands for the same. The cases place objects by
 * an offset, let frames or seconds pass and then look at health, active boosters and what still
 * exists. LoadWithBoosters comes first in each test, as it loads the level and finds the component
 * the others use. Waiting times are chosen around the speeds and delays of the weapons, so
 * changing those means changing the waits.
 */
#include "game/economy/coin.h"
#include "game/rider/booster.h"
#include "game/rider/booster_box.h"
#include "game/rider/crush_obstacle.h"
#include "game/rider/enemy.h"
#include "game/rider/explosion_field.h"
#include "game/rider/mine.h"
#include "game/rider/monowheel_boosters.h"
#include "game/rider/rocket.h"
#include "platform/core/run_report.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

class BoosterWeaponsTest : public CombatTest {
protected:
    void LoadWithBoosters() {
        LoadLevel();
        boosters = engine.activeScene().FindObjectOfType<MonowheelBoosters>();
        ASSERT_NE(boosters, nullptr);
    }
    // An enemy that stands where it is put, with health to spare.
    Enemy* StandingEnemy(Vector3 offset) {
        // Health of 30 outlasts a single hit, so the exact loss can be read afterwards. Speed 0
        // keeps the enemy at the distance that the timings count on.
        auto* enemy = Place("Enemy", offset)->GetComponent<Enemy>();
        enemy->ammountHealth = 30;
        enemy->_agent->speed = 0.0f;
        return enemy;
    }
    // A rocket flying level down the road at 12 m/s.
    GameObject* FlyingRocket(Vector3 offset) {
        // Without gravity the rocket keeps its height and reaches what stands ahead. Otherwise it
        // could meet the ground first and explode there.
        GameObject* rocket = Place("Rocket", offset);
        rocket->GetComponent<Rigidbody>()->useGravity = false;
        rocket->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 12));
        return rocket;
    }
    // An enemy without a bodyKnock counts as not knocked.
    bool Knocked(const Enemy& enemy) const { return enemy.bodyKnock && enemy.bodyKnock->activeSelf(); }
    // Any word other than "Rocket" counts the mines.
    int Count(const char* what) {
        if (std::string(what) == "Rocket") return static_cast<int>(engine.activeScene().FindObjectsOfType<Rocket>().size());
        return static_cast<int>(engine.activeScene().FindObjectsOfType<Mine>().size());
    }

    MonowheelBoosters* boosters = nullptr;
};

TEST_F(BoosterWeaponsTest, RidingIntoABoxStartsItsBoosterOnceAndTheBoxBreaksAndGoes) {
    LoadWithBoosters();
    // Held as a Ref because the box is destroyed during the test: a Ref then tests false, where a
    // plain pointer would dangle.
    Ref<GameObject> box = Place("BoxMine", Vector3(0, 0, 0));
    Frames(3);
    EXPECT_TRUE(boosters->IsActive(BoosterType::Mine));
    EXPECT_TRUE(box->GetComponent<CrushObstacle>()->isDie);
    // Ended by hand, so that a booster active later could only come from a second pick-up. The box
    // is then moved 10 m off and back to make a fresh contact.
    boosters->DeactiveBooster(BoosterType::Mine);
    box->transform()->SetPosition(RiderPosition() + Vector3(0, 0, 10));
    Frames(2);
    box->transform()->SetPosition(RiderPosition());
    Frames(2);
    EXPECT_FALSE(boosters->IsActive(BoosterType::Mine)) << "a box acts once";
    RunSeconds(0.2);
    EXPECT_FALSE(box);
}

TEST_F(BoosterWeaponsTest, ASecondBoxRefillsTheRunningBoosterToItsFullTime) {
    LoadWithBoosters();
    Place("BoxRocket", Vector3(0, 0, 0));
    RunSeconds(1.0);
    auto* slider = boosters->rocketBoosterSlider->sliderBooster.get();
    EXPECT_LT(slider->value(), boosters->GetRocketTime());
    Place("BoxRocket", Vector3(0, 0, 0));
    Frames(3);
    // A booster loses 0.05 a physics step (a time of 3 lasts 60 steps), so the tolerance of 0.1
    // leaves room for two steps since the refill.
    EXPECT_NEAR(slider->value(), boosters->GetRocketTime(), 0.1f);
    EXPECT_TRUE(boosters->IsActive(BoosterType::Rocket));
}

TEST_F(BoosterWeaponsTest, TheLauncherFiresWhileItsBoosterRunsAndStopsWhenItEnds) {
    LoadWithBoosters();
    Exec("booster rocket");
    RunSeconds(1.0);
    // A rocket may have exploded already within the second, so its field counts as proof of a shot
    // too.
    EXPECT_GE(Count("Rocket") + static_cast<int>(engine.activeScene().FindObjectsOfType<ExplosionField>().size()), 1);
    // A time of T lasts 20 x T steps of 0.02 s, so a time of 3 takes 1.2 s. The 6 s on top let the
    // last rockets fly out and explode.
    RunSeconds(boosters->GetRocketTime() * 20 * 0.02 + 6.0);
    EXPECT_FALSE(boosters->IsActive(BoosterType::Rocket));
    EXPECT_EQ(Count("Rocket"), 0) << "none fired since, and the fired ones are gone";
}

TEST_F(BoosterWeaponsTest, RocketsExplodeOnGroundEnemiesAndObstaclesCrushingThemAndPassThroughTheRest) {
    LoadWithBoosters();
    auto* obstacle = Place("Obstacle", Vector3(0, 0, 20))->GetComponent<CrushObstacle>();
    Place("Coin", Vector3(0, 1.2f, 14));
    Frames(1);
    Ref<GameObject> alive = FlyingRocket(Vector3(0, 1.2f, 12));
    // At 12 m/s the rocket covers 3.6 m in 0.3 s, from 12 to about 15.6, which is past the coin at
    // 14. After 0.5 s more it would be at 21.6, beyond the obstacle at 20.
    RunSeconds(0.3);
    EXPECT_TRUE(alive) << "through the coin";
    RunSeconds(0.5);
    EXPECT_FALSE(alive);
    EXPECT_EQ(obstacle->healthObstacle, 2) << "the obstacle it hit is crushed";
    // Placed without the helper, so it keeps its gravity and comes down from 4 m.
    Ref<GameObject> falling = Place("Rocket", Vector3(0, 4, 30));
    RunSeconds(1.5);
    EXPECT_FALSE(falling) << "on the ground";
}

TEST_F(BoosterWeaponsTest, ARocketExplodesOnAnEnemyWhoseFieldHurtsItWithoutAKnock) {
    LoadWithBoosters();
    Enemy* enemy = StandingEnemy(Vector3(0, 0, 16));
    Frames(1);
    Ref<GameObject> alive = FlyingRocket(Vector3(0, 0.9f, 12));
    RunSeconds(0.6);
    EXPECT_FALSE(alive);
    // Exactly one kDamage: the rocket's own touch must add nothing to what its field does.
    EXPECT_EQ(enemy->ammountHealth, 30 - ExplosionField::kDamage);
    EXPECT_FALSE(Knocked(*enemy));
}

TEST_F(BoosterWeaponsTest, AMineExplodesTwoAndAHalfSecondsAfterItIsLaidAndHurtsEnemiesWithoutAKnock) {
    LoadWithBoosters();
    Enemy* near = StandingEnemy(Vector3(1.0f, 0, 20));
    Ref<GameObject> mine = Place("Mine", Vector3(0, 0, 20));
    // 2.45 s and then 0.1 s more bracket the fuse of 2.5 s. The enemy's full health in between
    // shows that a mine does nothing before it explodes.
    RunSeconds(2.45);
    EXPECT_TRUE(mine);
    EXPECT_EQ(near->ammountHealth, 30);
    RunSeconds(0.1);
    EXPECT_FALSE(mine);
    RunSeconds(0.3);
    EXPECT_EQ(near->ammountHealth, 30 - ExplosionField::kDamage) << "hit once by the field";
    EXPECT_FALSE(Knocked(*near));
    EXPECT_TRUE(engine.activeScene().FindObjectsOfType<ExplosionField>().empty()) << "the field lasts 0.2 s";
}

TEST_F(BoosterWeaponsTest, BladesHurtEnemiesTheyTouchWithoutAKnock) {
    LoadWithBoosters();
    Exec("booster blades");
    Enemy* enemy = StandingEnemy(Vector3(1.0f, 0, 0.3f));
    RunSeconds(0.3);
    // Only a loss is asked for, not an amount, since the blades may hit more than once in 0.3 s.
    EXPECT_LT(enemy->ammountHealth, 30);
    EXPECT_FALSE(Knocked(*enemy));
}

TEST_F(BoosterWeaponsTest, ConsoleCommandsSpawnThreatsAndStartBoosters) {
    LoadWithBoosters();
    for (const char* command : {"spawn boss", "spawn tower", "spawn box rocket", "spawn box mine", "spawn box blades"})
        Exec(command);
    EXPECT_FALSE(engine.activeScene().FindObjectsOfType<BoosterBox>().empty());
    for (const char* bad : {"spawn box", "spawn box laser", "booster", "booster rocket mine", "spawn boss 2"})
        EXPECT_FALSE(Console::Get().Execute(bad).ok) << bad;
    Exec("booster mine");
    nlohmann::json report;
    RunReport::Get().Fill(report);
    // Just "Mine": the boxes spawned above have started nothing, and neither have the refused
    // commands.
    EXPECT_EQ(report["boosters"], nlohmann::json::array({"Mine"}));
}

}  // namespace
}  // namespace mw
