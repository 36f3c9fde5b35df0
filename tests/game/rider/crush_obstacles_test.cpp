/*
 * Exercises things that break: obstacles and towers losing pieces, a bomb, debris, and props that
 * burst and pay. The first tests place templates in the combat level and break them by direct
 * calls or by real contact with the rider. The PropTest ones build a prop by hand in a scene
 * without a level, so that missing parts and exact hit speeds can be tried. Results are read from
 * what is visible, paid or destroyed afterwards.
 */
#include "game/economy/money_spawner.h"
#include "game/flow/enemys_controller.h"
#include "game/flow/level_goals.h"
#include "game/rider/bullets_damage.h"
#include "game/rider/crush_obstacle.h"
#include "game/rider/crush_parts.h"
#include "game/rider/destruction.h"
#include "game/rider/enemy_shooter.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

using CrushObstaclesTest = CombatTest;

bool Visible(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// Pairs the two lists by index: a piece is broken when its whole form is hidden and its crushed
// form shown, so both lists need the same order and crushObstacle must be no shorter.
int BrokenPieces(const CrushObstacle& obstacle) {
    int broken = 0;
    for (size_t i = 0; i < obstacle.normalObstacle.size(); ++i)
        if (!Visible(obstacle.normalObstacle[i]) && Visible(obstacle.crushObstacle[i])) ++broken;
    return broken;
}

TEST_F(CrushObstaclesTest, HealthThreeShowsTheBarAtTwoAndOneHidesItAtZeroAndIgnoresAFourthHit) {
    LoadLevel();
    auto* obstacle = Place("Obstacle", Vector3(0, 0, 20))->GetComponent<CrushObstacle>();
    Frames(2);
    ASSERT_EQ(obstacle->healthObstacle, 3);
    Ref<GameObject> bar = obstacle->_slider->gameObject();
    EXPECT_FALSE(Visible(bar)) << "hidden until the first hit";
    // Health goes 3, 2, 1, 0 while broken pieces go 1, 2, 3; the fourth row repeats the third
    // because a dead obstacle ignores Crush.
    struct Step {
        int health;
        bool barShown;
        int broken;
    } steps[] = {{2, true, 1}, {1, true, 2}, {0, false, 3}, {0, false, 3}};
    for (const Step& step : steps) {
        obstacle->Crush();
        Frames(1);
        EXPECT_EQ(obstacle->healthObstacle, step.health);
        EXPECT_EQ(Visible(bar), step.barShown) << step.health;
        if (step.barShown) {
            EXPECT_FLOAT_EQ(obstacle->_slider->value(), static_cast<float>(step.health));
        }
        EXPECT_EQ(BrokenPieces(*obstacle), step.broken) << step.health;
    }
    EXPECT_TRUE(obstacle->isDie);
}

TEST_F(CrushObstaclesTest, CrushingATowersObstacleCompletesAOneTowerGoalAndLeavesTheDeathEffectPlaying) {
    LoadLevel();
    EnemysController::Instance()->targetEnemys = 0;
    LevelGoals::Instance()->maxTower = 1;
    GameObject* tower = Place("Tower", Vector3(0, 0, 30));
    auto* obstacle = tower->GetComponent<CrushObstacle>();
    Frames(2);
    ASSERT_NE(obstacle->_enemyShooter, nullptr) << "the thrower on it is found";
    Ref<GameObject> shooter = obstacle->_enemyShooter->gameObject();
    // Taken while the thrower lives: the effect has to outlast the object that holds the reference
    // to it.
    Ref<ParticleSystem> effect = obstacle->_enemyShooter->effectDie;
    for (int hit = 0; hit < 3; ++hit) obstacle->Crush();
    Frames(2);
    EXPECT_FALSE(shooter) << "the thrower died with its obstacle";
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(LevelGoals::Instance()->towerAmmount, 1);
    EXPECT_TRUE(LevelController::Instance()->isLevelEnd);
    RunSeconds(3.0);
    EXPECT_TRUE(Visible(tower->transform()->Find("Broken/Middle")->gameObject())) << "a dead obstacle stays, broken";
}

TEST_F(CrushObstaclesTest, RidingIntoAnObstacleBreaksAPieceEachTime) {
    LoadLevel();
    auto* obstacle = Place("Obstacle", Vector3(0, 0, 9))->GetComponent<CrushObstacle>();
    HoldAhead();
    RunSeconds(4.0);
    Release();
    EXPECT_GE(BrokenPieces(*obstacle), 1);
    EXPECT_LT(RiderPosition().z, obstacle->transform()->position().z) << "the intact pillars held the rider";
}

TEST_F(CrushObstaclesTest, ABombHurtsTheRiderAtEveryTouchAndBreaksOnce) {
    LoadLevel();
    int full = health->ammmountHealth;
    GameObject* bomb = Place("Bomb", Vector3(0, 0, 0));
    RunSeconds(0.1);
    auto* obstacle = bomb->GetComponent<CrushObstacle>();
    EXPECT_TRUE(obstacle->isDie);
    EXPECT_EQ(health->ammmountHealth, full - 5);
    // Contact has to end before it can begin again: the bomb spends 0.1 s at 20 m, then returns
    // for a second 5 points, 10 in total.
    bomb->transform()->SetPosition(RiderPosition() + Vector3(0, 0, 20));
    RunSeconds(0.1);
    bomb->transform()->SetPosition(RiderPosition());
    RunSeconds(0.1);
    EXPECT_EQ(health->ammmountHealth, full - 10) << "a dead bomb still hurts";
    EXPECT_EQ(BrokenPieces(*obstacle), 1);
}

TEST_F(CrushObstaclesTest, DebrisStartsShrinkingAtThreeAndAHalfSecondsAndIsGoneAtEight) {
    LoadLevel();
    auto* obstacle = Place("Obstacle", Vector3(0, 0, 20))->GetComponent<CrushObstacle>();
    Frames(1);
    // The true includes inactive objects, as the crushed piece is hidden until the hit.
    auto* parts = obstacle->crushObstacle[0]->GetComponentInChildren<CrushParts>(true);
    ASSERT_NE(parts, nullptr);
    obstacle->Crush();
    Frames(2);
    EXPECT_EQ(parts->transform()->parent(), nullptr) << "debris leaves its piece";
    Ref<GameObject> debris = parts->gameObject();
    Ref<GameObject> chunk = parts->parts[0];
    Vector3 size = chunk->transform()->localScale();
    // Counted from the hit, with two frames already run: about 3.43 s still full size, 3.93 s
    // smaller, 7.83 s still there, 8.13 s gone.
    RunSeconds(3.4);
    EXPECT_EQ(chunk->transform()->localScale(), size);
    RunSeconds(0.5);
    EXPECT_LT(chunk->transform()->localScale().x, size.x);
    RunSeconds(3.9);
    EXPECT_TRUE(debris);
    RunSeconds(0.3);
    EXPECT_FALSE(debris);
}

TEST_F(CrushObstaclesTest, APropPaysItsPriceAtEveryBurstThroughTheMoneySpawner) {
    LoadLevel();
    auto* prop = Place("Prop", Vector3(0, 0, 20))->GetComponent<destruction>();
    Frames(1);
    prop->Crushing();
    prop->Crushing();
    EXPECT_EQ(wallet->LevelMoney(), 2 * prop->price);
}

TEST_F(CrushObstaclesTest, ThePlacedPropWaitsForTheRiderAndBurstsAtItsTouch) {
    LoadLevel();
    GameObject* object = Place("Prop", Vector3(0, 0, 0.0f));
    Ref<GameObject> whole = object->transform()->Find("Whole")->gameObject();
    RunSeconds(0.1);
    EXPECT_FALSE(Visible(whole));
    EXPECT_GT(wallet->LevelMoney(), 0);
    Ref<GameObject> moved = Place("Prop", Vector3(0, 0, 25));
    // Three seconds is longer than the two after which a prop with default settings bursts by
    // itself.
    RunSeconds(3.0);
    EXPECT_TRUE(Visible(moved->transform()->Find("Whole")->gameObject())) << "its automatic burst is off";
}

// Props on their own, in a scene without a money spawner (the lobby's case).
class PropTest : public ::testing::Test {
protected:
    // Builds a prop with one chunk to throw and one whole form to hide. Gravity is off because
    // nothing lies beneath it; without parts it has neither collider nor body of its own, though
    // its chunk keeps both.
    destruction* MakeProp(bool withParts) {
        GameObject* object = engine.activeScene().CreateObject("Prop");
        if (withParts) {
            object->AddComponent<BoxCollider>();
            object->AddComponent<Rigidbody>()->useGravity = false;
        }
        auto* prop = object->AddComponent<destruction>();
        GameObject* chunk = engine.activeScene().CreateObject("Chunk", object->transform());
        chunk->SetActive(false);
        chunk->AddComponent<BoxCollider>();
        chunk->AddComponent<Rigidbody>()->useGravity = false;
        prop->Chunks = {chunk};
        GameObject* whole = engine.activeScene().CreateObject("Whole", object->transform());
        prop->HidingObjs = {whole};
        return prop;
    }
    // Fills just the two fields the tests need and is handed to OnCollisionEnter directly, so the
    // speed is exact and no physics contact is needed.
    Collision HitBy(GameObject* other, Vector3 relativeVelocity) {
        Collision collision;
        collision.gameObject = other;
        collision.relativeVelocity = relativeVelocity;
        return collision;
    }
    // Adding 0.5 rounds to the nearest frame; a product such as 1.9 * 50 that falls a hair under
    // 95 would otherwise lose one.
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) engine.Frame();
    }
    bool Burst(destruction* prop) { return !prop->HidingObjs[0]->activeSelf(); }

    Engine engine{EngineConfig{1.0 / 50.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(PropTest, WithTheDefaultsItBurstsOnItsOwnAfterTwoSecondsAndIsGoneFifteenLater) {
    destruction* prop = MakeProp(true);
    Ref<GameObject> object = prop->gameObject();
    RunSeconds(1.9);
    EXPECT_FALSE(Burst(prop));
    RunSeconds(0.2);
    EXPECT_TRUE(Burst(prop));
    EXPECT_TRUE(prop->Chunks[0]->activeSelf());
    EXPECT_GT(prop->Chunks[0]->GetComponent<Rigidbody>()->velocity().magnitude(), 0.0f) << "pushed";
    EXPECT_TRUE(prop->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(prop->GetComponent<BoxCollider>()->enabled());
    // The burst comes at 2 s and the removal 15 s later: 2.1 + 14.8 = 16.9 s is just before 17 s,
    // 17.2 s just after.
    RunSeconds(14.8);
    EXPECT_TRUE(object);
    RunSeconds(0.3);
    EXPECT_FALSE(object);
}

TEST_F(PropTest, ThirdProjectileOfDamage34BurstsIt) {
    destruction* prop = MakeProp(true);
    prop->AutoDestroy = false;
    GameObject* bullet = engine.activeScene().CreateObject("Bullet");
    bullet->AddComponent<BulletsDamage>();
    engine.Frame();
    for (int hit = 1; hit <= 3; ++hit) {
        prop->OnCollisionEnter(HitBy(bullet, Vector3(0, 0, 50)));
        EXPECT_EQ(Burst(prop), hit == 3) << hit << ": a projectile never bursts it by speed";
    }
    // Three hits of 34 take 100 to 66, 32 and -2; health is not clamped at zero. The speed of 50,
    // ten times the strength tested below, does not burst it on the first two hits.
    EXPECT_EQ(prop->Health, 100 - 102);
}

TEST_F(PropTest, ACollisionBurstsItOnlyAboveItsStrength) {
    struct Case {
        float speed;
        bool bursts;
    } cases[] = {{4.0f, false}, {5.0f, false}, {5.01f, true}};
    for (const Case& c : cases) {
        destruction* prop = MakeProp(true);
        prop->AutoDestroy = false;
        GameObject* rock = engine.activeScene().CreateObject("Rock");
        engine.Frame();
        // Factors 0.6 and 0.8 keep the length equal to c.speed: at 5 the parts are 3 and 4, and 5
        // itself must not burst it. Neither part of 5.01 exceeds 5, so the full length has to be
        // measured.
        prop->OnCollisionEnter(HitBy(rock, Vector3(0, c.speed * 0.6f, c.speed * 0.8f)));
        EXPECT_EQ(Burst(prop), c.bursts) << c.speed;
    }
}

TEST_F(PropTest, WithoutRendererColliderBodyOrMoneySpawnerItStillBurstsQuietly) {
    LogCapture log;
    destruction* prop = MakeProp(false);
    // A price gives the burst something to pay although no money spawner exists.
    prop->price = 40;
    RunSeconds(2.1);
    EXPECT_TRUE(Burst(prop));
    prop->Crushing();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace mw
