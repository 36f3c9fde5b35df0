/*
 * Checks that the first Registry component becomes the shared instance and gets AwakeSingleton
 * once, while a later one is marked for destruction without that call. Removal of a duplicate
 * completes with the next frame, but a destroyed instance reads as null at once, which frees the
 * place for a successor.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "vehicle/sim/singleton.h"

namespace mw {
namespace {

class Registry : public Singleton<Registry> {
public:
    // Kept per component, so a test can tell which of two instances was awakened.
    int awakenings = 0;

protected:
    void AwakeSingleton() override { ++awakenings; }
};

struct SingletonFixture : ::testing::Test {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(SingletonFixture, FirstInstanceIsRegisteredOnce) {
    EXPECT_EQ(Registry::Instance(), nullptr);
    auto* first = GameObject::Create("A")->AddComponent<Registry>();
    GameObject* other = GameObject::Create("B");
    auto* second = other->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_EQ(first->awakenings, 1);
    EXPECT_EQ(second->awakenings, 0);
    EXPECT_TRUE(second->isDestroying());
    engine.Frame();
    EXPECT_EQ(other->GetComponent<Registry>(), nullptr);  // the duplicate removed itself
    EXPECT_EQ(GameObject::Find("B"), other);               // its object stays
}

TEST_F(SingletonFixture, DestroyedInstanceCountsAsAbsent) {
    auto* first = GameObject::Create("A")->AddComponent<Registry>();
    Object::Destroy(first->gameObject());
    EXPECT_EQ(Registry::Instance(), nullptr);  // already from the Destroy call on
    engine.Frame();
    // The successor gets its own AwakeSingleton call, just as a first instance does.
    auto* next = GameObject::Create("B")->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), next);
    EXPECT_EQ(next->awakenings, 1);
}

}  // namespace
}  // namespace mw
