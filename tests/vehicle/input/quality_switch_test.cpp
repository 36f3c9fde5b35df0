/*
 * Checks the settings row that steps through the quality levels on a click. MakeSwitch builds the
 * row with its label and runs a frame to set it up, so the starting level has to be chosen before.
 * A click then has to reach four places together: the label, the level in use, the stored setting
 * and the automatic picker, which must stand back from then on.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/quality_picker.h"
#include "platform/render/quality_settings.h"
#include "platform/store/save_system.h"
#include "platform/ui/text_label.h"
#include "tests/platform/store/temp_folder.h"
#include "vehicle/input/quality_switch.h"

namespace mw {
namespace {

struct QualitySwitchTest : ::testing::Test {
    // Declared before the engine so that it is destroyed after it and the save folder outlasts the
    // SaveSystem.
    TempFolder save;
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    QualitySwitch* quality = nullptr;
    TextLabel* label = nullptr;

    void SetUp() override { engine.AddSystem<SaveSystem>(save.path()); }

    void MakeSwitch() {
        GameObject* row = GameObject::Create("QualitySwitch");
        label = GameObject::Create("Label")->AddComponent<TextLabel>();
        label->transform()->SetParent(row->transform());
        quality = row->AddComponent<QualitySwitch>();
        quality->CurrentFpsText = label;
        engine.Frame();
    }
};

TEST_F(QualitySwitchTest, ShowsTheLevelInUseAndLeavesTheFirstSecondsPickAloneUntilClicked) {
    QualitySettings::SetQualityLevel(1);
    MakeSwitch();
    EXPECT_EQ(label->text, "Quality: Medium");
    EXPECT_FALSE(QualityPicker::Get().chosen());
    EXPECT_FALSE(SaveSystem::Settings().HasKey(QualitySettings::kStoredKey));
}

TEST_F(QualitySwitchTest, EachClickStoresAndAppliesTheNextLevelWrappingAfterTheLast) {
    QualitySettings::SetQualityLevel(0);
    MakeSwitch();
    // Low, Medium and High are levels 0, 1 and 2: from 0 the clicks give 1, 2, then 0 again, then
    // 1.
    for (const char* expected : {"Medium", "High", "Low", "Medium"}) {
        quality->OnClick();
        EXPECT_EQ(label->text, std::string("Quality: ") + expected);
        int level = QualitySettings::GetQualityLevel();
        EXPECT_EQ(QualitySettings::names().at(level), expected);
        EXPECT_EQ(SaveSystem::Settings().GetInt(QualitySettings::kStoredKey, -1), level) << "remembered for the next run";
    }
    EXPECT_TRUE(QualityPicker::Get().chosen()) << "the player's choice stops the automatic pick";
    EXPECT_FALSE(QualityPicker::Get().PickFrom(10.0));
    EXPECT_EQ(QualitySettings::names().at(QualitySettings::GetQualityLevel()), "Medium");
}

}  // namespace
}  // namespace mw
