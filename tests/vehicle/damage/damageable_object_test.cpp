/*
 * Checks the health bookkeeping of damageable vehicle parts: start-up, damage, death and repair.
 * The fixture builds a part while it is inactive, hooks listeners to its health and death events,
 * and activates it, at which point the part takes its present health as the full value. Tests then
 * hit, kill or restore the part and compare its health with what the listeners recorded. Two
 * further tests cover the centre point taken from a mesh and a part that can be displaced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "vehicle/damage/damageable_object.h"
#include "vehicle/damage/moveable_do.h"

namespace mw {
namespace {

// A part that counts its death effects.
class CountingPart : public DamageableObject {
public:
    // Counts calls of the overridden hook, separately from the fixture's deaths, which counts the
    // event; a death must reach both.
    int deathEffects = 0;
    void DoDeath() override { ++deathEffects; }
};

struct PartFixture : ::testing::Test {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    std::vector<float> healthChanges;
    int deaths = 0;

    template <class T>
    T* MakePart(float health = 100.0f, float maxDamage = -1.0f) {
        GameObject* object = GameObject::Create("Part");
        // Health, limit and listeners have to be in place before activation, because that is when
        // the full health is recorded.
        object->SetActive(false);
        T* part = object->AddComponent<T>();
        part->Health = health;
        // A negative argument leaves the part's own default limit in place.
        if (maxDamage >= 0) part->MaxDamage = maxDamage;
        // Every part made in a test reports to the same list and counter, so tests with several
        // parts must reset them in between.
        part->OnChangeHealthAction.Add([this](float change) { healthChanges.push_back(change); });
        part->OnDeathAction.Add([this] { ++deaths; });
        object->SetActive(true);
        return part;
    }
};

TEST_F(PartFixture, InitialisationTakesTheFullHealth) {
    auto* part = MakePart<CountingPart>(80.0f);
    EXPECT_TRUE(part->IsInited());
    EXPECT_FLOAT_EQ(part->InitHealth(), 80.0f);
    EXPECT_FLOAT_EQ(part->HealthPercent(), 1.0f);
    EXPECT_FALSE(part->IsDead());
    // The changed value would show up as the full health if the second initialisation had an
    // effect.
    part->Health = 10.0f;
    part->InitDamageObject();  // runs once only
    EXPECT_FLOAT_EQ(part->InitHealth(), 80.0f);
}

struct DamageCase {
    const char* name;
    float maxDamage;  // < 0: unlimited
    std::vector<float> hits;
    float health;
    std::vector<float> changes;
    int deaths;
};

TEST_F(PartFixture, DamageIsCappedAndKillsOnce) {
    // A hit of 50 with a limit of 30 takes 30 and leaves 70. A hit of 120 without a limit leaves
    // -20, and a further hit of 10 changes and raises nothing. A negative hit still raises an
    // event, with a change of 0. Health of exactly 0 counts as dead.
    const DamageCase cases[] = {
        {"capped by MaxDamage", 30, {50}, 70, {-30}, 0},
        {"overkill goes below zero", -1, {120}, -20, {-120}, 1},
        {"dead part ignores damage", -1, {120, 10}, -20, {-120}, 1},
        {"negative damage is none", -1, {-15}, 100, {0}, 0},
        {"exact kill", -1, {60, 40}, 0, {-60, -40}, 1},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        healthChanges.clear();
        deaths = 0;
        auto* part = MakePart<CountingPart>(100.0f, c.maxDamage);
        for (float hit : c.hits) part->SetDamage(hit);
        EXPECT_FLOAT_EQ(part->Health, c.health);
        // Exact comparison works because these whole numbers have exact float values.
        EXPECT_EQ(healthChanges, c.changes);
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_EQ(part->deathEffects, c.deaths);
        // Health itself may be negative, but the share is held at zero: -20 of 100 gives 0.
        EXPECT_FLOAT_EQ(part->HealthPercent(), std::max(0.0f, c.health / 100.0f));
    }
}

TEST_F(PartFixture, KillBreaksALivingPartOnce) {
    auto* part = MakePart<CountingPart>();
    part->SetDamage(60);
    // Drops the -60 of the hit, so the list holds just what Kill raises: the 40 that were left,
    // once.
    healthChanges.clear();
    part->Kill();
    part->Kill();
    EXPECT_EQ(healthChanges, std::vector<float>{-40});
    EXPECT_FLOAT_EQ(part->Health, 0.0f);
    EXPECT_FLOAT_EQ(part->HealthPercent(), 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(part->deathEffects, 1);
}

TEST_F(PartFixture, DeathRaisesTheEventWithoutTouchingHealth) {
    auto* part = MakePart<CountingPart>();
    part->Death();
    // Calling Death directly skips the damage path, so health stays full while both death signals
    // fire.
    EXPECT_FLOAT_EQ(part->Health, 100.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(part->deathEffects, 1);
}

TEST_F(PartFixture, RestoreRepairsAndRaisesTheDifference) {
    auto* part = MakePart<CountingPart>();
    part->RestoreObject();
    EXPECT_TRUE(healthChanges.empty());  // undamaged: nothing raised
    part->SetDamage(60);
    part->RestoreObject();
    // The repair raises the amount regained, 100 - 40 = 60.
    EXPECT_EQ(healthChanges, (std::vector<float>{-60, 60}));
    EXPECT_FLOAT_EQ(part->Health, 100.0f);
    EXPECT_FLOAT_EQ(part->HealthPercent(), 1.0f);

    part->SetDamage(150);  // dead, then repaired: it takes damage again
    part->RestoreObject();
    part->SetDamage(10);
    EXPECT_FLOAT_EQ(part->Health, 90.0f);
    // The one death comes from the hit of 150; the repair brings the part back without raising
    // another.
    EXPECT_EQ(deaths, 1);
}

TEST_F(PartFixture, CentreIsTheMeanOfTheOwnMeshVertices) {
    GameObject* object = GameObject::Create("Door");
    object->SetActive(false);
    auto mesh = std::make_shared<Mesh>();
    // The mean is (1+3+2)/3 = 2 in x and 3/3 = 1 in both y and z.
    mesh->SetVertices({{1, 0, 0}, {3, 0, 0}, {2, 3, 3}});
    object->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* part = object->AddComponent<DamageableObject>();
    object->SetActive(true);
    EXPECT_EQ(part->LocalCenterPoint(), Vector3(2, 1, 1));

    // A part without a mesh falls back to the origin.
    EXPECT_EQ(MakePart<DamageableObject>()->LocalCenterPoint(), Vector3::zero());
}

TEST_F(PartFixture, MoveablePartIsPutBackByARepair) {
    GameObject* object = GameObject::Create("Bumper");
    object->SetActive(false);
    // Set before activation, since the part remembers its position at that moment as the one to
    // return to.
    object->transform()->SetLocalPosition({0.5f, 0.2f, 2.0f});
    auto* part = object->AddComponent<MoveableDO>();
    object->SetActive(true);
    EXPECT_EQ(part->InitialPos(), Vector3(0.5f, 0.2f, 2.0f));
    // The offset is added to the position: 2.0 - 0.3 gives 1.7. The damage that follows lowers
    // health and leaves the position alone.
    part->MoveObject({0, 0, -0.3f});
    part->SetDamage(20);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(0.5f, 0.2f, 1.7f));
    part->RestoreObject();
    EXPECT_EQ(object->transform()->localPosition(), Vector3(0.5f, 0.2f, 2.0f));
    EXPECT_FLOAT_EQ(part->Health, 100.0f);
}

}  // namespace
}  // namespace mw
