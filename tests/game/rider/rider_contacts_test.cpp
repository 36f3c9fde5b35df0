/*
 * Checks what happens when the rider's trigger meets tagged objects: gate triggers, coins and
 * obstacles. TwoBoxesOver makes two contacts begin together, which shows whether a handler acts
 * per object or per contact: gates and coins act once, while an obstacle pulses for each contact.
 * The tests put objects at the rider's position after LoadLevel and then run a few physics steps.
 */
#include "game/economy/coin.h"
#include "game/flow/gates_controller.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_animation.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

using RiderContactsTest = CombatTest;

// An object tagged tag with two trigger boxes over the rider: two contacts begin in the same step.
GameObject* TwoBoxesOver(Vector3 position, const std::string& tag) {
    GameObject* object = GameObject::Create(tag + "Object");
    object->SetTag(tag);
    object->transform()->SetPosition(position);
    // With a width of 0.4, the boxes span -0.3 to 0.1 and -0.1 to 0.3 in x, so both cover the
    // middle 0.2 over the rider.
    for (float x : {-0.1f, 0.1f}) {
        auto* box = object->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->center = Vector3(x, 0.8f, 0.0f);
        box->size = Vector3(0.4f, 0.4f, 0.4f);
    }
    return object;
}

TEST_F(RiderContactsTest, TheMonowheelHasExactlyOnePlayerTaggedCollider) {
    LoadLevel();
    std::vector<Collider*> tagged;
    for (Collider* collider : monowheel->gameObject()->GetComponentsInChildren<Collider>(true))
        if (collider->CompareTag("Player")) tagged.push_back(collider);
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_TRUE(tagged[0]->isTrigger);
    EXPECT_EQ(tagged[0]->gameObject()->name(), "ContactTrigger");
}

TEST_F(RiderContactsTest, AGateTriggerTouchedTwiceInOneStepActsOnce) {
    LoadLevel();
    auto* gates = engine.activeScene().FindObjectOfType<GatesController>();
    gates->gateTypes = {GateType::Lvl1, GateType::Lvl1};
    // Two stops are listed so that acting twice would show as a move on to the second one.
    gates->indexStop = {1, 2};
    gates->isLocked = true;
    Ref<GameObject> trigger = TwoBoxesOver(RiderPosition(), "GateTrigger");
    RunSeconds(0.1);
    EXPECT_EQ(gates->indexStopKnow, 1);
    EXPECT_FALSE(gates->isLocked);
    EXPECT_FALSE(trigger);
}

TEST_F(RiderContactsTest, ACoinTouchedTwiceInOneStepPaysOnce) {
    LoadLevel();
    GameObject* object = TwoBoxesOver(RiderPosition(), "Coin");
    // Added before a frame runs, so the component is there when the contacts begin. Paying per
    // contact would give 14 instead of 7.
    auto* coin = object->AddComponent<Coin>();
    coin->priceCoin = 7;
    Ref<GameObject> alive = object;
    RunSeconds(0.1);
    EXPECT_EQ(wallet->Money(), 7);
    EXPECT_EQ(wallet->LevelMoney(), 7);
    EXPECT_FALSE(alive);
}

TEST_F(RiderContactsTest, ACoinWaitsAThirdOfARealSecondThenFliesToTheRiderAtItsHeight) {
    LoadLevel();
    // Slowed to a tenth so that real and game time differ: the wait has to follow real time and
    // the flight game time.
    Time::SetTimeScale(0.1f);
    Ref<GameObject> coin = Place("Coin", Vector3(6, 0.8f, 0));
    Vector3 placed = coin->transform()->position();
    Frames(18);  // 0.28 s of real time
    EXPECT_EQ(coin->transform()->position(), placed) << "still waiting";
    Frames(3);   // 0.33 s
    ASSERT_TRUE(coin);
    Vector3 flying = coin->transform()->position();
    EXPECT_LT(flying.x, placed.x) << "on its way";
    EXPECT_FLOAT_EQ(flying.y, placed.y);
    // The limit is two frames of flight: 2 * 22 * 0.1 * 0.01 = 0.044 units. Flight in real time
    // would cover 0.22 in a single frame and fail.
    EXPECT_LE(placed.x - flying.x, 2 * Coin::kSpeed * 0.1f * kFrameSeconds + 1e-4f) << "22 m/s of game time";
    Time::SetTimeScale(1.0f);
    RunSeconds(1.0);
    EXPECT_FALSE(coin) << "claimed by the rider";
    EXPECT_EQ(wallet->Money(), 5);
}

TEST_F(RiderContactsTest, AnObstacleShakesTheCameraAndGivesAHeavyPulse) {
    LoadLevel();
    // The count is shared and may already hold earlier pulses, so the test compares the
    // difference.
    int heavy = Haptics::count(HapticStyle::Heavy);
    auto* shake = Camera::main()->GetComponent<TweenAnimation>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FALSE(shake->tween().IsPlaying());
    TwoBoxesOver(RiderPosition(), "Obstacle");
    RunSeconds(0.05);
    EXPECT_TRUE(shake->tween().IsPlaying());
    EXPECT_EQ(Haptics::count(HapticStyle::Heavy), heavy + 2) << "one pulse per contact";
}

TEST_F(RiderContactsTest, ATaggedColliderWithoutItsComponentIsLoggedOnceAndSkipped) {
    LoadLevel();
    LogCapture log;
    TwoBoxesOver(RiderPosition(), "Coin");  // no Coin on it
    RunSeconds(0.2);
    // Two contacts begin but one warning is expected, so the message must not repeat for each box
    // or step.
    EXPECT_EQ(log.Count(LogLevel::Warning, "without Coin"), 1);
    EXPECT_EQ(wallet->Money(), 0);
}

}  // namespace
}  // namespace mw
