/*
 * Tests the booster timing on a rider built by hand, without a level: times loaded from the store,
 * upgrades, and how many physics steps a weapon stays out. MakeRider puts together the component,
 * its three weapons and three bars, and the tests then call ActiveBooster and step the engine. A
 * value meant to be loaded must be saved before MakeRider, because the rider reads its times as it
 * becomes active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/rider/booster.h"
#include "game/rider/monowheel_boosters.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/save_system.h"
#include "platform/ui/slider.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

// A rider with the three weapons and, apart, the three bars (hidden, as at level start).
class BoostersTest : public ::testing::Test {
protected:
    // The store has to exist before a rider is made, as its times are loaded from there. Each test
    // gets a folder of its own and so starts with nothing stored.
    void SetUp() override { engine.AddSystem<SaveSystem>(folder.path()); }

    MonowheelBoosters* MakeRider() {
        GameObject* rider = scene().CreateObject("Monowheel");
        // Kept inactive while the fields are filled in, so that the component starts up with them
        // set. Activated first, it would load its times without these defaults and without weapons
        // or bars.
        rider->SetActive(false);
        auto* boosters = rider->AddComponent<MonowheelBoosters>();
        boosters->timeBoostRocket = 3.0f;
        boosters->timeBoostMine = 4.0f;
        // Zero on purpose: the test of a booster that ends at the first step relies on it, and so
        // does the sum after one upgrade.
        boosters->timeBoostBlades = 0.0f;
        boosters->rocketLauncherBooster = Weapon(rider, "RocketLauncher");
        boosters->mineLauncherBooster = Weapon(rider, "MineLayer");
        boosters->bladeBooster = Weapon(rider, "Blades");
        boosters->rocketBoosterSlider = Bar(BoosterType::Rocket);
        boosters->mineBoosterSlider = Bar(BoosterType::Mine);
        boosters->bladeBoosterSlider = Bar(BoosterType::Blades);
        rider->SetActive(true);
        return boosters;
    }

    // Starts hidden, so an active weapon later on can only be the work of ActiveBooster.
    GameObject* Weapon(GameObject* rider, const std::string& name) {
        GameObject* weapon = scene().CreateObject(name);
        weapon->transform()->SetParent(rider->transform());
        weapon->SetActive(false);
        return weapon;
    }

    Booster* Bar(BoosterType type) {
        GameObject* object = scene().CreateObject("Bar");
        object->SetActive(false);
        auto* bar = object->AddComponent<Booster>();
        bar->boosterType = type;
        // The three flags repeat boosterType, so exactly one of them is set on each bar.
        bar->isRocketBooster = type == BoosterType::Rocket;
        bar->isMineBooster = type == BoosterType::Mine;
        bar->isBladesBooster = type == BoosterType::Blades;
        bar->sliderBooster = object->AddComponent<Slider>();
        return bar;
    }

    // Physics steps until the booster's weapon hides (at most limit).
    int StepsUntilHidden(const Ref<GameObject>& weapon, int limit = 1000) {
        for (int step = 1; step <= limit; ++step) {
            engine.Frame(Time::fixedDeltaTime());
            if (!weapon->activeSelf()) return step;
        }
        return -1;
    }

    Scene& scene() { return engine.activeScene(); }

    // Declared before the engine and so destroyed after it: the store's folder is still there
    // while the engine shuts down.
    TempFolder folder;
    Engine engine{EngineConfig{1.0 / 50.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(BoostersTest, TimesComeFromTheStoreWithTheEditorValuesAsDefaults) {
    SaveSystem::Save("timeBoostMine", 9.5f);
    MonowheelBoosters* boosters = MakeRider();
    EXPECT_FLOAT_EQ(boosters->GetRocketTime(), 3.0f) << "no stored value: the editor's";
    EXPECT_FLOAT_EQ(boosters->GetMineTime(), 9.5f);
    EXPECT_FLOAT_EQ(boosters->GetBladesTime(), 0.0f);
}

TEST_F(BoostersTest, UpgradesAddTwoAndSaveDataStoresAllThree) {
    MonowheelBoosters* boosters = MakeRider();
    for (int i = 0; i < 3; ++i) boosters->UpgradeRocket();
    boosters->UpgradeMine();
    boosters->UpgradeBlades();
    boosters->SaveData();
    // From the times in MakeRider: 3 + 3 x 2 = 9, 4 + 2 = 6 and 0 + 2 = 2.
    EXPECT_FLOAT_EQ(SaveSystem::Load("timeBoostRocket", 0.0f), 9.0f);
    EXPECT_FLOAT_EQ(SaveSystem::Load("timeBoostMine", 0.0f), 6.0f);
    EXPECT_FLOAT_EQ(SaveSystem::Load("timeBoostBlades", 0.0f), 2.0f);
}

TEST_F(BoostersTest, DamagedStoredTimesAreBroughtIntoRangeWithAWarning) {
    struct Case {
        float stored;
        float loaded;
    } cases[] = {
        {-4.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
        {1e30f, MonowheelBoosters::kMaxTime},
    };
    // Negative, not-a-number and infinite times all become 0, so infinity is treated as damage and
    // not as a very long time. Only a finite value that is too large is capped at kMaxTime.
    for (const Case& c : cases) {
        SaveSystem::Save("timeBoostRocket", c.stored);
        // Opened before the rider is made, since the warning is written while its times load.
        LogCapture log;
        MonowheelBoosters* boosters = MakeRider();
        EXPECT_FLOAT_EQ(boosters->GetRocketTime(), c.loaded) << c.stored;
        EXPECT_EQ(log.Count(LogLevel::Warning, "timeBoostRocket"), 1) << c.stored;
    }
}

TEST_F(BoostersTest, ABoosterTimeTLastsTwentyTimesTPhysicsSteps) {
    MonowheelBoosters* boosters = MakeRider();
    Ref<GameObject> launcher = boosters->rocketLauncherBooster;
    Ref<GameObject> bar = boosters->rocketBoosterSlider->gameObject();
    boosters->ActiveBooster(BoosterType::Rocket);
    EXPECT_TRUE(launcher->activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    // Read before any frame has run, so the bar must show the whole time at once.
    EXPECT_FLOAT_EQ(boosters->rocketBoosterSlider->sliderBooster->value(), 3.0f) << "a hidden bar copies its time";
    // 3.0 x 20 = 60 steps.
    EXPECT_EQ(StepsUntilHidden(launcher), 60);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(BoostersTest, ASecondBoxRefillsARunningBoosterAndTheWeaponStays) {
    MonowheelBoosters* boosters = MakeRider();
    Ref<GameObject> layer = boosters->mineLauncherBooster;
    boosters->ActiveBooster(BoosterType::Mine);
    for (int i = 0; i < 50; ++i) engine.Frame(Time::fixedDeltaTime());
    EXPECT_TRUE(layer->activeSelf());
    boosters->ActiveBooster(BoosterType::Mine);
    EXPECT_FLOAT_EQ(boosters->mineBoosterSlider->sliderBooster->value(), 4.0f);
    // The full 4.0 x 20 = 80 steps again. Without the refill 30 would be left after the 50 above,
    // and adding the times up would give 110.
    EXPECT_EQ(StepsUntilHidden(layer), 80);
}

TEST_F(BoostersTest, BoostersRunSideBySideAndATimeOfZeroEndsAtTheFirstStep) {
    MonowheelBoosters* boosters = MakeRider();
    boosters->ActiveBooster(BoosterType::Rocket);
    boosters->ActiveBooster(BoosterType::Blades);
    // Blades has a time of 0 and still shows for one step. The rocket, with 60 steps of its own,
    // must not be ended along with it.
    EXPECT_EQ(StepsUntilHidden(boosters->bladeBooster), 1);
    EXPECT_TRUE(boosters->rocketLauncherBooster->activeSelf());
}

TEST_F(BoostersTest, AnUnknownTypeOnlyPlaysTheEffect) {
    MonowheelBoosters* boosters = MakeRider();
    // Neither 7 nor -1 is one of the three types, so both calls have to pass without choosing a
    // weapon or a bar.
    boosters->ActiveBooster(static_cast<BoosterType>(7));
    boosters->DeactiveBooster(static_cast<BoosterType>(-1));
    for (const auto& weapon : {boosters->rocketLauncherBooster, boosters->mineLauncherBooster, boosters->bladeBooster})
        EXPECT_FALSE(weapon->activeSelf());
}

}  // namespace
}  // namespace mw
