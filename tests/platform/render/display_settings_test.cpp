/*
 * Checks the display settings an engine offers: quality levels, target frame rate and the console
 * command that changes quality. The settings are reached through static calls, so each test sets a
 * level before reading one.
 */
#include <gtest/gtest.h>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/render/application.h"
#include "platform/render/quality_settings.h"

namespace mw {
namespace {

class DisplaySettingsTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(DisplaySettingsTest, QualityLevelsSetShadowsAndAntiAliasing) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::shadowResolution(), 0);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_GT(QualitySettings::shadowResolution(), 1024);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
}

TEST_F(DisplaySettingsTest, OutOfRangeValuesAreClamped) {
    QualitySettings::SetQualityLevel(99);
    // The last of the three levels, High, has index 2; too large a number ends there and a
    // negative one at 0.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(-5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    Application::SetTargetFrameRate(0);
    // 0 is not kept as a rate but becomes -1, while a positive rate such as 30 stays as given.
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST_F(DisplaySettingsTest, ConsoleSetsQualityByNameOrNumber) {
    EXPECT_TRUE(Console::Get().Execute("quality High").ok);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(Console::Get().Execute("quality 0").ok);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    CommandResult bad = Console::Get().Execute("quality Ultra");
    EXPECT_FALSE(bad.ok);
    // The error message must list the accepted names.
    EXPECT_NE(bad.message.find("Low, Medium, High"), std::string::npos);
    EXPECT_FALSE(Console::Get().Execute("screenshot out.png").ok);  // no renderer in this engine
}

}  // namespace
}  // namespace mw
