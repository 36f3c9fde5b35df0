/*
 * Plays out the fight between rider and enemies, then tries shots and spawners on their own.
 * EnemiesTest works in the loaded combat level: a test places enemies, hits them through
 * DamageEnemy or lets the rider and guns do it, and reads back health, money, kill count and
 * labels. ShotTest and SpawnerTest use bare scenes without a rider. Much of it concerns delayed
 * effects, such as the attack, the waking up and the removal of a body, bracketed by a check
 * before and one after. LoadLevel has to come first in the level tests, as PlaceEnemy needs the
 * monowheel it finds.
 */
#include <algorithm>
#include "game/economy/money_spawner.h"
#include "game/flow/enemys_controller.h"
#include "game/flow/vibration_manager.h"
#include "game/rider/bullet.h"
#include "game/rider/enemy.h"
#include "game/rider/enemy_group.h"
#include "game/rider/gun.h"
#include "game/rider/monowheel_collision.h"
#include "game/rider/pointer_controller.h"
#include "game/rider/spawner.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/haptics.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

// Enemies on the small layout, with the rider standing or riding at them.
class EnemiesTest : public CombatTest {
protected:
    Enemy* PlaceEnemy(Vector3 offset, int health) {
        GameObject* object = Place("Enemy", offset);
        Enemy* enemy = object->GetComponent<Enemy>();
        enemy->ammountHealth = health;
        return enemy;
    }
    MonowheelCollision& Contact() { return *engine.activeScene().FindObjectOfType<MonowheelCollision>(); }
    // An enemy swaps between separate bodies. Asking for bodyKnock on and body off also catches a
    // swap that leaves both showing.
    bool Knocked(const Enemy& enemy) const { return enemy.bodyKnock->activeSelf() && !enemy.body->activeSelf(); }
    // An enemy that is up must also have its agent back, since a knock-down switches the agent
    // off.
    bool Walking(const Enemy& enemy) const { return enemy.body->activeSelf() && enemy._agent->enabled(); }
    // Frames until the condition holds, at most the seconds given; false if it never did.
    template <class Condition>
    bool FramesUntil(Condition condition, double limitSeconds) {
        // The condition is tested before a frame is run, so one that already holds costs no time.
        // A limit of 1.0 s allows frames 0 to 64, and the last frame's result is tested after the
        // loop.
        for (int frame = 0; frame * kFrameSeconds <= limitSeconds; ++frame) {
            if (condition()) return true;
            engine.Frame();
        }
        return condition();
    }
    // The first child is the spawn point, so two children mean one label. The count is therefore
    // also the child index of the newest label, which is how the label tests use it.
    int Labels() {
        return engine.activeScene().Find("Canvas/MoneyScreen/MoneyLabels")->transform()->childCount() - 1;  // less its spawn point
    }
    EnemysController& Kills() { return *EnemysController::Instance(); }
    static nlohmann::json Report() {
        nlohmann::json report;
        RunReport::Get().Fill(report);
        return report;
    }
};

TEST_F(EnemiesTest, AStandingRiderTouchedTakesExactlyOneDamageAFifthOfASecondLater) {
    LoadLevel();
    int before = health->ammmountHealth;
    Enemy* enemy = PlaceEnemy(Vector3(0, 0, 0), 3);
    ASSERT_TRUE(FramesUntil([&] { return enemy->_anim->IsInState("Attack"); }, 1.0)) << "the touch makes it attack";
    // The hit falls 0.2 s after the touch: 0.17 s is before it, 0.23 s after.
    RunSeconds(0.17);
    EXPECT_EQ(health->ammmountHealth, before) << "not yet";
    RunSeconds(0.06);
    EXPECT_EQ(health->ammmountHealth, before - 1);
    RunSeconds(2.0);
    EXPECT_EQ(health->ammmountHealth, before - 1) << "one touch, one attack, however long it stays";
    EXPECT_EQ(enemy->ammountHealth, 3) << "a standing rider does not hurt it";
}

TEST_F(EnemiesTest, ABodyLyingDeadAtTheStandingRiderDoesNotAttack) {
    LoadLevel();
    int before = health->ammmountHealth;
    Enemy* enemy = PlaceEnemy(Vector3(0, 0, 0), 1);
    // Killed before a frame has run, so it is already dead when its contact with the rider begins.
    enemy->DamageEnemy(1, false);
    RunSeconds(1.0);
    EXPECT_EQ(health->ammmountHealth, before);
    EXPECT_FALSE(enemy->_anim->IsInState("Attack"));
}

TEST_F(EnemiesTest, TheRiderRunsAnEnemyDownForTwoSecondsAndKillsItWithTheSecondHitPayingOnce) {
    LoadLevel();
    Contact().force = 2;
    Enemy* enemy = PlaceEnemy(Vector3(0, 0, 7), 3);
    int heavy = Haptics::count(HapticStyle::Heavy);
    HoldAhead();
    ASSERT_TRUE(FramesUntil([&] { return Knocked(*enemy); }, 4.0));
    EXPECT_TRUE(monowheel->isRide);
    EXPECT_EQ(Haptics::count(HapticStyle::Heavy), heavy + 1) << "a heavy pulse";
    EXPECT_EQ(enemy->ammountHealth, 1);
    EXPECT_FALSE(enemy->_agent->enabled()) << "it lies where it fell";
    RunSeconds(1.9);
    EXPECT_TRUE(Knocked(*enemy));
    RunSeconds(0.15);
    EXPECT_TRUE(Walking(*enemy)) << "up again after 2 s";

    // Laid down ahead of the rider again, with a second trigger: two contacts begin in one step.
    enemy->DamageEnemy(0, true);
    ASSERT_TRUE(Knocked(*enemy));
    // Both colliders can report a hit of force 2 against a health of 1, and the death must still
    // be paid and counted once.
    auto* second = enemy->gameObject()->AddComponent<CapsuleCollider>();
    second->isTrigger = true;
    second->center = Vector3(0, 0.85f, 0.2f);
    enemy->transform()->SetPosition(RiderPosition() + monowheel->transform()->forward() * 5.0f);
    int moneyBefore = wallet->Money();
    ASSERT_TRUE(FramesUntil([&] { return enemy->isDie; }, 3.0));
    RunSeconds(0.1);
    EXPECT_EQ(wallet->Money() - moneyBefore, enemy->price);
    EXPECT_EQ(Kills().ammountEnemys, 1);
    EXPECT_EQ(Labels(), 1) << "one \"+N\" label";
    EXPECT_TRUE(enemy->bodyDie->activeSelf());
    // This passes the moment the last knock-down would have woken it, yet stays under the 2.5 s
    // after which a dead enemy is destroyed, so the pointer still refers to a live object.
    RunSeconds(2.0);
    EXPECT_FALSE(enemy->body->activeSelf()) << "killed while knocked down, it stays dead";
}

TEST_F(EnemiesTest, AKnockDownDuringAKnockDownLaysItOutForTheFullTimeAgain) {
    LoadLevel();
    Enemy* enemy = PlaceEnemy(Vector3(0, 0, 25), 5);
    engine.Frame();
    enemy->DamageEnemy(1, true);
    RunSeconds(1.0);
    enemy->DamageEnemy(1, true);
    // The second knock-down comes at 1 s. At 2.5 s the first one's wake-up time of 2 s is past and
    // the enemy still lies; at 3.1 s the second one's 3 s are over.
    RunSeconds(1.5);
    EXPECT_TRUE(Knocked(*enemy)) << "the first knock-down's wake-up is off";
    RunSeconds(0.6);
    EXPECT_TRUE(Walking(*enemy));
    EXPECT_EQ(enemy->ammountHealth, 3);
}

TEST_F(EnemiesTest, ADeathPaysThePriceShowsItsLabelCountsAndTheBodyShrinksAwayAfterTwoSeconds) {
    LoadLevel();
    Enemy* enemy = PlaceEnemy(Vector3(0, 0, 25), 2);
    enemy->price = 12;
    engine.Frame();
    EXPECT_EQ(Kills().maxEnemys, 1) << "counted when it appeared";
    Ref<GameObject> object = enemy->gameObject();
    // Five points against a health of 2 kill it outright, and the price of 12 is paid in the call
    // itself.
    enemy->DamageEnemy(5, false);
    enemy->DamageEnemy(5, true);  // a hit on the dead is ignored
    EXPECT_EQ(wallet->LevelMoney(), 12);
    EXPECT_EQ(Kills().ammountEnemys, 1);
    engine.Frame();
    GameObject* labels = engine.activeScene().Find("Canvas/MoneyScreen/MoneyLabels");
    ASSERT_EQ(Labels(), 1);
    EXPECT_EQ(labels->transform()->GetChild(1)->gameObject()->GetComponentInChildren<TextLabel>()->text, "+12");
    // One frame plus 1.95 s is still under 2 s; 0.3 s more is into the shrinking, and another 0.35
    // s makes about 2.62 s, past the removal.
    RunSeconds(1.95);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f);
    RunSeconds(0.3);
    EXPECT_LT(object->transform()->localScale().x, 1.0f) << "shrinking";
    RunSeconds(0.35);
    EXPECT_FALSE(object) << "gone 2.5 s after its death";
}

TEST_F(EnemiesTest, AKillsLabelRisesOverTheVictimWhereverItFalls) {
    LoadLevel();
    for (Vector3 offset : {Vector3(-3, 0, 12), Vector3(4, 0, 20)}) {
        SCOPED_TRACE(offset.x);
        Enemy* enemy = PlaceEnemy(offset, 1);
        engine.Frame();
        // Where the label belongs is worked out before the kill, from the height constant that
        // MoneySpawner itself defines.
        Vector3 head = enemy->transform()->position() + Vector3(0.0f, MoneySpawner::kLabelHeight, 0.0f);
        Vector3 expected = Camera::main()->WorldToScreenPoint(head);
        enemy->DamageEnemy(1, false);
        engine.Frame();
        GameObject* labels = engine.activeScene().Find("Canvas/MoneyScreen/MoneyLabels");
        // The newest label is the last child, whether or not the one from the first round is still
        // there.
        RectTransform* label = labels->transform()->GetChild(Labels())->gameObject()->GetComponent<RectTransform>();
        Vector2 appeared = label->screenRect().center();
        EXPECT_NEAR(appeared.x, expected.x, 1.0f);
        EXPECT_NEAR(appeared.y, expected.y, 5.0f);
        RunSeconds(0.5);
        EXPECT_NEAR(label->screenRect().center().x, appeared.x, 1.0f);
        EXPECT_GT(label->screenRect().center().y, appeared.y + 10.0f) << "and rises from there";
        RunSeconds(0.5);
    }
}

// A kill far up the road would put its label into the top bar: it starts lower and ends its rise under it.
TEST_F(EnemiesTest, AFarKillsLabelRisesNoHigherThanTheTopBar) {
    LoadLevel();
    Enemy* enemy = PlaceEnemy(Vector3(2, 0, 60), 1);
    engine.Frame();
    Vector3 head = enemy->transform()->position() + Vector3(0.0f, MoneySpawner::kLabelHeight, 0.0f);
    Vector3 over = Camera::main()->WorldToScreenPoint(head);
    float barBottom = engine.activeScene().Find("Canvas/GameScreen/TopBar")->GetComponent<RectTransform>()->screenRect().y;
    // Guards the setup: unless the label would reach the bar on its own, the upper bound below
    // would pass without any limit at work.
    ASSERT_GT(over.y + 60.0f, barBottom) << "the case needs a label that would rise into the bar";
    enemy->DamageEnemy(1, false);
    engine.Frame();
    GameObject* labels = engine.activeScene().Find("Canvas/MoneyScreen/MoneyLabels");
    RectTransform* label = labels->transform()->GetChild(Labels())->gameObject()->GetComponent<RectTransform>();
    EXPECT_NEAR(label->screenRect().center().x, over.x, 1.0f) << "still over the victim";
    float highest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        // Follows the label's top edge over 40 frames, about 0.63 s, so the highest point counts
        // and not the last.
        highest = std::max(highest, label->screenRect().max().y);
        engine.Frame();
    }
    EXPECT_LE(highest, barBottom + 1.0f);
    EXPECT_GT(highest, barBottom - 10.0f) << "it rises right up to the bar";
}

TEST_F(EnemiesTest, ShotsHurtWithoutAKnockDownAndOnlyOnce) {
    LoadLevel();
    Enemy* enemy = PlaceEnemy(Vector3(0, 0, 25), 5);
    engine.Frame();
    // The second argument asks for a knock-down; passing false gives the plain loss of health
    // expected from a shot.
    enemy->DamageEnemy(1, false);
    EXPECT_EQ(enemy->ammountHealth, 4);
    EXPECT_TRUE(Walking(*enemy)) << "no knock-down";
    EXPECT_FALSE(enemy->effectDamage->isPlaying()) << "and no effect";
}

TEST_F(EnemiesTest, EnemiesWalkAtTheRiderOnTheMesh) {
    LoadLevel();
    Enemy* enemy = PlaceEnemy(Vector3(4, 0, 20), 3);
    RunSeconds(0.05);  // placed on the mesh at the next physics step
    ASSERT_TRUE(enemy->_agent->isOnNavMesh());
    float before = (enemy->transform()->position() - RiderPosition()).magnitude();
    RunSeconds(2.0);
    float after = (enemy->transform()->position() - RiderPosition()).magnitude();
    EXPECT_NEAR(before - after, 2.0f * enemy->_agent->speed, 1.0f) << "at about its speed";
}

// A packed crowd makes no contacts among itself; the rider and the shots still touch every enemy.
TEST_F(EnemiesTest, EnemiesDoNotTouchEachOther) {
    LoadLevel();
    int enemy = Layers::NameToLayer("Enemy");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(enemy, enemy));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(enemy, Layers::NameToLayer("Player")));
}

TEST_F(EnemiesTest, ALostLevelStopsTheLivingAndLeavesTheDeadAlone) {
    LoadLevel();
    Enemy* living = PlaceEnemy(Vector3(3, 0, 20), 3);
    Enemy* dead = PlaceEnemy(Vector3(-3, 0, 20), 3);
    engine.Frame();
    dead->DamageEnemy(3, false);
    // Saved after the death and before the loss, so that a change made by dying itself is not
    // blamed on the loss.
    float deadSpeed = dead->_agent->speed;
    health->Damage(1000);
    engine.Frame();
    EXPECT_EQ(living->_agent->speed, 0.0f);
    EXPECT_EQ(dead->_agent->speed, deadSpeed);
    RunSeconds(0.2);
    EXPECT_TRUE(living->_anim->IsInState("Reaction"));
    EXPECT_FALSE(dead->_anim->IsInState("Reaction"));
}

// The standing guns shoot at tough enemies, one of them at the rider's side; then the level is won.
TEST_F(EnemiesTest, AWonLevelStopsTheFightAndItsCardShowsWhatWasPaid) {
    LoadLevel();
    HoldAhead();
    RunSeconds(0.8);
    Release();
    ASSERT_TRUE(FramesUntil([&] { return monowheel->stage() == MonowheelStage::Shooting; }, 3.0));
    Enemy* ahead = PlaceEnemy(Vector3(0, 0, 12), 1000);
    Enemy* beside = PlaceEnemy(Vector3(1.5f, 0, 0), 1000);
    Enemy* victim = PlaceEnemy(Vector3(-4, 0, 30), 1);
    ASSERT_TRUE(FramesUntil([&] { return ahead->ammountHealth < 1000; }, 5.0)) << "the guns hit it before the win";
    Exec("money 30");
    Exec("win");
    int money = wallet->Money();
    int levelMoney = wallet->LevelMoney();
    int riderHealth = health->ammmountHealth;
    RunSeconds(0.5);  // shots already flying land meanwhile
    // Read after the half second, so shots in the air at the win do not count as new fire.
    int aheadHealth = ahead->ammountHealth;
    for (const Ref<Gun>& gun : monowheel->guns) EXPECT_FALSE(gun->isShooting);
    EXPECT_EQ(ahead->_agent->speed, 0.0f) << "enemies stop at a win as at a loss";
    victim->DamageEnemy(5, false);  // a mine left behind, say
    // Input goes on after the win too: with the stick held for a second, the rider must still come
    // to no harm.
    HoldAhead();
    RunSeconds(1.0);
    Release();
    RunSeconds(2.5);
    ASSERT_TRUE(Shown("WinScreen"));
    EXPECT_EQ(ahead->ammountHealth, aheadHealth) << "no shot after the win";
    EXPECT_FALSE(beside->isDie);
    EXPECT_EQ(health->ammmountHealth, riderHealth) << "nothing hurts the rider of a won level";
    EXPECT_EQ(wallet->LevelMoney(), levelMoney) << "a kill after the win pays nothing";
    EXPECT_EQ(wallet->Money(), money);
    // The fallback of -1 makes a total that was not saved fail the check.
    EXPECT_EQ(SaveSystem::Load("ammountMoney", -1), money);
    EXPECT_EQ(engine.activeScene().Find("Canvas/WinScreen/Card/Reward/RewardText")->GetComponent<TextLabel>()->text,
              std::to_string(levelMoney));
}

TEST_F(EnemiesTest, DelayedCallsOfAGoneEnemyNeverRun) {
    LoadLevel();
    int before = health->ammmountHealth;
    Enemy* attacker = PlaceEnemy(Vector3(0, 0, 0), 3);
    ASSERT_TRUE(FramesUntil([&] { return attacker->_anim->IsInState("Attack"); }, 1.0));
    Enemy* knocked = PlaceEnemy(Vector3(3, 0, 20), 3);
    Enemy* dying = PlaceEnemy(Vector3(-3, 0, 20), 1);
    engine.Frame();
    knocked->DamageEnemy(1, true);
    dying->DamageEnemy(1, false);
    // Each of the three has a call pending: the attack due 0.2 s after the touch, the wake-up
    // after 2 s, the shrinking and removal from 2 s on. The 3 s below outlast them.
    for (Enemy* enemy : {attacker, knocked, dying}) Object::Destroy(enemy->gameObject());
    RunSeconds(3.0);
    EXPECT_EQ(health->ammmountHealth, before) << "the attack of a removed enemy never lands";
}

TEST_F(EnemiesTest, DelayedCallsStopAtASceneChange) {
    LoadLevel();
    Enemy* attacker = PlaceEnemy(Vector3(0, 0, 0), 3);
    ASSERT_TRUE(FramesUntil([&] { return attacker->_anim->IsInState("Attack"); }, 1.0));
    PlaceEnemy(Vector3(3, 0, 20), 3)->DamageEnemy(1, true);
    PlaceEnemy(Vector3(-3, 0, 20), 1)->DamageEnemy(1, false);
    LoadLevel();
    // LoadLevel has pointed health at the new scene's rider, so the comparison starts from this
    // value; the old scene's enemy pointers must not be used from here on.
    int before = health->ammmountHealth;
    RunSeconds(3.0);
    EXPECT_EQ(health->ammmountHealth, before);
    EXPECT_EQ(Kills().ammountEnemys, 0);
}

// A collider tagged "Enemy" without an Enemy, touched by the rider and a shot every step.
TEST_F(EnemiesTest, AnEnemyTagWithoutItsComponentIsLoggedOnceAndSkipped) {
    LoadLevel();
    LogCapture log;
    GameObject* fake = GameObject::Create("FakeEnemy");
    fake->SetTag("Enemy");
    fake->transform()->SetPosition(RiderPosition());
    fake->AddComponent<Rigidbody>()->isKinematic = true;
    auto* box = fake->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The box reaches 1.5 m from its centre along each axis, so the shot placed 1 m above the
    // rider starts inside it. Rider and shot both touch it during these 64 frames, yet a single
    // warning is expected.
    box->size = Vector3(3, 3, 3);
    Ref<GameObject> shot = Place("MonowheelShot", Vector3(0, 1, 0));
    RunSeconds(1.0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[FakeEnemy] tagged \"Enemy\" without Enemy"), 1);
    EXPECT_TRUE(shot) << "the shot flies on";
}

// Groups of the three sizes, each with its arrow.
TEST_F(EnemiesTest, AGroupGoesWithItsArrowOnTheStepAfterItsLastDeath) {
    LoadLevel();
    // A group must be removed just once although further steps can run before the frame is out;
    // losing more than one arrow would show a repeat.
    Time::SetFixedDeltaTime(0.005f);  // three physics steps a frame
    PointerController& pointers = *PointerController::Instance();
    Ref<GameObject> small = Place("EnemyGroupSmall", Vector3(0, 0, 25));
    Ref<GameObject> medium = Place("EnemyGroupMedium", Vector3(-6, 0, 30));
    Ref<GameObject> large = Place("EnemyGroupLarge", Vector3(6, 0, 35));
    engine.Frame();
    EXPECT_EQ(small->GetComponentsInChildren<Enemy>().size(), 3u);
    EXPECT_EQ(medium->GetComponentsInChildren<Enemy>().size(), 5u);
    EXPECT_EQ(large->GetComponentsInChildren<Enemy>().size(), 8u);
    ASSERT_EQ(pointers.arrowCount(), 3);
    BotPointer* marker = small->GetComponent<BotPointer>();
    std::vector<Enemy*> enemies = small->GetComponentsInChildren<Enemy>();
    enemies[0]->DamageEnemy(10, false);
    enemies[1]->DamageEnemy(10, false);
    // Dead bodies last 2.5 s, so after this half second the pointers in the list are still valid.
    RunSeconds(0.5);
    EXPECT_TRUE(small);
    EXPECT_NE(pointers.ArrowOf(marker), nullptr);
    enemies[2]->DamageEnemy(10, false);
    EXPECT_TRUE(small) << "gone at the next step, not at once";
    engine.Frame();
    EXPECT_FALSE(small);
    EXPECT_EQ(pointers.arrowCount(), 2) << "its arrow alone";
    EXPECT_TRUE(medium);
    EXPECT_TRUE(large);
}

TEST_F(EnemiesTest, SpawnCommandsPutEnemiesAndGroupsAheadOfTheRider) {
    LoadLevel();
    Exec("spawn enemy 7");
    Exec("spawn group 2 medium");
    Exec("spawn group 1");
    engine.Frame();
    std::vector<Enemy*> enemies = engine.activeScene().FindObjectsOfType<Enemy>();
    // Seven single enemies, two medium groups of 5 and one group of 3, since a group without a
    // size is small.
    ASSERT_EQ(enemies.size(), 7u + 10u + 3u);
    Vector3 forward = monowheel->transform()->forward();
    for (Enemy* enemy : enemies) {
        // Projecting onto the rider's forward direction counts distance ahead, so an enemy far to
        // the side would not pass for one in front.
        float ahead = Vector3::Dot(enemy->transform()->position() - RiderPosition(), forward);
        EXPECT_GT(ahead, 9.0f) << enemy->gameObject()->name();
    }
    EXPECT_EQ(engine.activeScene().FindObjectsOfType<EnemyGroup>().size(), 3u);
    EXPECT_EQ(Report()["enemies_alive"], 20);
    enemies[0]->DamageEnemy(100, false);
    EXPECT_EQ(Report()["enemies_alive"], 19) << "the dead are not alive";
}

TEST_F(EnemiesTest, SpawnCommandsRefuseBadCountsAndSizes) {
    LoadLevel();
    struct Case {
        const char* line;
        const char* message;
    };
    // The rows cover a missing count, values just outside the range, a fraction, a surplus word
    // and an unknown size; the expected answer is the full usage line.
    const Case cases[] = {
        {"spawn enemy", "usage: spawn enemy N (1 to 300)"},
        {"spawn enemy 0", "usage: spawn enemy N (1 to 300)"},
        {"spawn enemy 301", "usage: spawn enemy N (1 to 300)"},
        {"spawn enemy 2.5", "usage: spawn enemy N (1 to 300)"},
        {"spawn enemy 2 large", "usage: spawn enemy N (1 to 300)"},
        {"spawn group 51", "usage: spawn group N (1 to 50) [small|medium|large]"},
        {"spawn group 2 huge", "usage: spawn group N (1 to 50) [small|medium|large]"},
    };
    for (const Case& c : cases) {
        CommandResult result = Console::Get().Execute(c.line);
        EXPECT_FALSE(result.ok) << c.line;
        EXPECT_EQ(result.message, c.message) << c.line;
    }
    EXPECT_TRUE(engine.activeScene().FindObjectsOfType<Enemy>().empty());
    EXPECT_NE(Console::Get().Execute("spawn tank").message.find("spawn enemy N"), std::string::npos)
        << "the spawn word lists its enemy forms";
}

// A bare scene with one shot flying along +x through a coin and an obstacle to an enemy.
class ShotTest : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 64.0;

    void SetUp() override { engine.ResetScene("Shots"); }

    // Makes a box 1 m thick along the shot's path and 3 m across, with its tag as its name. The
    // last argument decides whether it is a trigger or solid.
    static GameObject* TriggerBox(const std::string& tag, Vector3 at, bool trigger) {
        GameObject* object = GameObject::Create(tag);
        object->SetTag(tag);
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<BoxCollider>();
        box->isTrigger = trigger;
        box->size = Vector3(1, 3, 3);
        return object;
    }
    GameObject* Fire(Vector3 velocity) {
        GameObject* shot = Instantiate(Prefab{"MonowheelShot"}, Vector3(0, 1, 0), Quaternion::identity());
        shot->GetComponent<Rigidbody>()->SetVelocity(velocity);
        return shot;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds + 0.5); ++i) engine.Frame();
    }

    Engine engine{EngineConfig{kFrameSeconds, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(ShotTest, AShotFliesThroughCoinsAndObstaclesAndHurtsTheFirstEnemyOnce) {
    GameObject* coin = TriggerBox("Coin", Vector3(3, 1, 0), true);
    coin->AddComponent<Rigidbody>()->isKinematic = true;
    TriggerBox("Obstacle", Vector3(6, 1, 0), false);
    TriggerBox("Boss", Vector3(9, 1, 0), true)->AddComponent<Rigidbody>()->isKinematic = true;
    Enemy* first = Instantiate(Prefab{"Enemy"}, Vector3(12, 0, 0), Quaternion::identity())->GetComponent<Enemy>();
    Enemy* second = Instantiate(Prefab{"Enemy"}, Vector3(12, 0, 0.2f), Quaternion::identity())->GetComponent<Enemy>();  // both touched in one step
    // Which of the two is hit is left open: 5 + 5 less one point is 9 either way.
    first->ammountHealth = second->ammountHealth = 5;
    // At 20 m/s the shot meets the coin at 3 m, the obstacle at 6, the boss tag at 9 and the
    // enemies at 12 after about 0.6 s, inside the 1 s run.
    Ref<GameObject> shot = Fire(Vector3(20, 0, 0));
    // The bare scene is given its own VibrationManager here, before a frame runs, so that the
    // hit's pulse can be counted.
    GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
    int medium = Haptics::count(HapticStyle::Medium);
    Run(1.0);
    EXPECT_EQ(Haptics::count(HapticStyle::Medium), medium + 1) << "a medium pulse for the hit";
    EXPECT_FALSE(shot);
    EXPECT_EQ(first->ammountHealth + second->ammountHealth, 9) << "one enemy, one point";
}

TEST_F(ShotTest, AShotFliesThroughABodyLyingDead) {
    Enemy* dead = Instantiate(Prefab{"Enemy"}, Vector3(5, 0, 0), Quaternion::identity())->GetComponent<Enemy>();
    Enemy* living = Instantiate(Prefab{"Enemy"}, Vector3(10, 0, 0), Quaternion::identity())->GetComponent<Enemy>();
    // Takes its full health, whatever the template sets, before the shot is fired; the shot
    // reaches the living enemy 10 m out at about 0.5 s.
    dead->DamageEnemy(dead->ammountHealth, false);
    living->ammountHealth = 5;
    Fire(Vector3(20, 0, 0));
    Run(1.0);
    EXPECT_EQ(living->ammountHealth, 4);
}

TEST_F(ShotTest, AShotThatHitsNothingIsGoneAfterItsLifetime) {
    Ref<GameObject> shot = Fire(Vector3(30, 0, 0));
    // Read while the shot exists; the checks then fall 0.1 s before and 0.1 s after that age.
    float life = shot->GetComponent<Bullet>()->lifeSeconds;
    Run(life - 0.1);
    EXPECT_TRUE(shot);
    Run(0.2);
    EXPECT_FALSE(shot);
}

// Spawners in a bare scene on quarter-second frames.
class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override { engine.ResetScene("Spawners"); }

    // The spawned template has a name of its own, which lets Spawned tell spawns from the spawner
    // and its points. Points stand 10 m apart on the x axis, so three give x = 0, 10 and 20.
    Spawner* MakeSpawner(int pointCount, float interval) {
        GameObject* object = GameObject::Create("Spawner");
        auto* spawner = object->AddComponent<Spawner>();
        spawner->prefab = Prefab{"GreenRidge"};
        spawner->dilayToSpawn = interval;
        for (int i = 0; i < pointCount; ++i) {
            GameObject* point = GameObject::Create("Point");
            point->transform()->SetPosition(Vector3(10.0f * static_cast<float>(i), 0, 0));
            spawner->points.push_back(point->transform());
        }
        return spawner;
    }
    int Spawned() {
        int count = 0;
        for (GameObject* root : engine.activeScene().GetRootGameObjects()) count += root->name() == "GreenRidge";
        return count;
    }
    // Seconds from now until the next spawn.
    double SecondsToNextSpawn() {
        int before = Spawned();
        // Counts frames of 0.25 s, a value exact in binary, so callers can compare with equality:
        // an interval of 2.5 s returns on the tenth frame. After 99 frames, 24.75 s, it gives up
        // with -1, which matches no interval.
        for (int frame = 1; frame < 100; ++frame) {
            engine.Frame();
            if (Spawned() > before) return frame * 0.25;
        }
        return -1.0;
    }

    Engine engine{EngineConfig{0.25, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(SpawnerTest, AFastSpawnerSlowsToThreeSecondsAfterThreeHundredSpawns) {
    struct Case {
        float interval;
        double after;  // the interval after 300 spawns
    };
    for (Case c : {Case{1.0f, 3.0}, Case{2.5f, 2.5}}) {
        // Clears the previous round's spawner and spawns, which would upset the count.
        engine.ResetScene("Spawners");
        Spawner* spawner = MakeSpawner(3, c.interval);
        // The first 300 intervals are measured one by one, so a slowdown that came early would
        // fail here. The next spawn, number 301, shows the new interval: 1 s becomes 3 s while 2.5
        // s stays.
        for (int i = 0; i < 300; ++i) ASSERT_EQ(SecondsToNextSpawn(), c.interval) << c.interval << " s, spawn " << i;
        EXPECT_EQ(SecondsToNextSpawn(), c.after) << c.interval;
        EXPECT_EQ(spawner->ammountEnemys, 301);
    }
}

TEST_F(SpawnerTest, SpawnsLandOnTheSpawnersPoints) {
    MakeSpawner(3, 0.25f);
    for (int i = 0; i < 40; ++i) engine.Frame();
    for (GameObject* root : engine.activeScene().GetRootGameObjects()) {
        if (root->name() != "GreenRidge") continue;
        float x = root->transform()->position().x;
        EXPECT_TRUE(x == 0.0f || x == 10.0f || x == 20.0f) << x;
    }
}

TEST_F(SpawnerTest, ASpawnerWithoutPointsSaysSoAndSpawnsNothing) {
    // Capturing starts before the spawner exists; over 20 frames, 5 s or twenty intervals, the
    // error must appear once.
    LogCapture log;
    MakeSpawner(0, 0.25f);
    for (int i = 0; i < 20; ++i) engine.Frame();
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Spawner] Spawner without points"), 1);
}

}  // namespace
}  // namespace mw
