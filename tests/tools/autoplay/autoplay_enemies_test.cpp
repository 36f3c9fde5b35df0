// The bot meets enemies: it turns to face a group, lets go and stands while the guns fire.
#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/enemys_controller.h"
#include "game/flow/level_controller.h"
#include "game/rider/monowheel.h"
#include "game/rider/wheel_health.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/services/analytics.h"
#include "platform/store/save_system.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/store/temp_folder.h"
#include "tools/autoplay/autoplay_bot.h"

namespace mw {
namespace {

class AutoplayEnemiesTest : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void SetUp() override {
        engine.AddSystem<SaveSystem>(save.path());
        Analytics::SetFolder(save.path().string());
        UiSystem::Get().SetScreenSize({540, 960});
        engine.AddSystem<AutoplayBot>(1);  // one level: it stays on the result screen
        ASSERT_TRUE(engine.LoadSceneNow(2));
        // The layout's own groups go: the test's group alone meets the bot.
        GameObject* layoutEnemies = engine.activeScene().Find("Enemies");
        ASSERT_NE(layoutEnemies, nullptr);
        Object::Destroy(layoutEnemies);
        monowheel = engine.activeScene().FindObjectOfType<Monowheel>();
        ASSERT_NE(monowheel, nullptr);
        health = monowheel->gameObject()->GetComponent<WheelHealth>();
        ASSERT_NE(health, nullptr);
    }

    // Enemies leave their group as they die; the group goes with its last.
    int LivingEnemies() const { return group ? group->transform()->childCount() : 0; }

    TempFolder save;
    Engine engine{EngineConfig{kFrameSeconds, false, 0, MW_TEST_ASSET_DIR}};
    Ref<Monowheel> monowheel;
    Ref<WheelHealth> health;
    Ref<GameObject> group;
};

TEST_F(AutoplayEnemiesTest, StandsToShootAGroupAheadThenRidesOnToWin) {
    for (int frame = 0; frame < 120; ++frame) engine.Frame();  // under way
    ASSERT_EQ(monowheel->stage(), MonowheelStage::Ride);
    Vector3 rider = monowheel->transform()->position();
    group = Instantiate(Prefab{"EnemyGroupSmall"}, Vector3(2.0f, 0.0f, rider.z + 22.0f), Quaternion::identity());
    engine.Frame();
    ASSERT_EQ(LivingEnemies(), 3);

    bool stood = false;
    for (int frame = 0; frame < 60 * 30 && LivingEnemies() > 0; ++frame) {
        engine.Frame();
        if (monowheel->stage() == MonowheelStage::Shooting) stood = true;
    }
    EXPECT_TRUE(stood) << "the guns fire only at rest";
    EXPECT_EQ(LivingEnemies(), 0) << "the group is dead";
    EXPECT_GE(EnemysController::Instance()->ammountEnemys, 3) << "shot";
    EXPECT_GT(health->ammmountHealth, 0);

    for (int frame = 0; frame < 60 * 30 && LevelController::Instance()->verdict() == "none"; ++frame) engine.Frame();
    EXPECT_EQ(LevelController::Instance()->verdict(), "completed") << "it rode on to the chain";
}

}  // namespace
}  // namespace mw
