/*
 * Checks the one-time choice of a quality level from the measured frame rate, and that a level
 * chosen by hand overrules it. The rate reaches the picker in three ways: directly through
 * PickFrom, frame by frame through AddFrame, or as a console command. The outcome is read back
 * from QualitySettings. As a pick is made once, a test that needs several starts a new Engine for
 * each.
 */
#include <gtest/gtest.h>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/render/application.h"
#include "platform/render/quality_picker.h"
#include "platform/render/quality_settings.h"

namespace mw {
namespace {

// The values are the indices QualitySettings uses; a plain enum, so they convert to int without a
// cast.
enum Level { Low = 0, Medium = 1, High = 2 };

class QualityPickerTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    QualityPicker& picker = QualityPicker::Get();
};

TEST_F(QualityPickerTest, ASlowFirstSecondPicksOneLevelLowerAndAFastOneKeepsTheLevel) {
    struct Case {
        Level start;
        int targetFps;  // -1: unlimited, held to 60
        double measuredFps;
        Level picked;
    };
    // The limit is nine tenths of the target: of 60, 54.0 stays and 53.9 drops; of 30 it falls
    // between 26 and 28. A high rate never raises the level, Low has nothing below it, and High at
    // half its target still drops just one step.
    const Case cases[] = {
        {Medium, 60, 20.0, Low},   {Medium, 60, 53.9, Low},   {Medium, 60, 54.0, Medium},
        {Medium, 60, 500.0, Medium}, {Medium, 30, 26.0, Low},   {Medium, 30, 28.0, Medium},
        {Medium, -1, 50.0, Low},   {Low, 60, 5.0, Low},       {High, 60, 30.0, Medium},
    };
    for (const Case& c : cases) {
        // Starts the picker afresh, without which PickFrom would refuse from the second case on.
        Engine fresh{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
        QualitySettings::SetQualityLevel(c.start);
        Application::SetTargetFrameRate(c.targetFps);
        EXPECT_TRUE(QualityPicker::Get().PickFrom(c.measuredFps));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.picked)
            << c.measuredFps << " fps from level " << c.start << " at a target of " << c.targetFps;
    }
}

TEST_F(QualityPickerTest, TheFirstSecondsMedianFramePicksOnceAndASlowFirstFrameDoesNotCount) {
    Application::SetTargetFrameRate(60);
    double reported = 0.0;
    picker.SetOnPicked([&](double fps) { reported = fps; });
    picker.AddFrame(0.8);  // the frame that loaded the scene
    for (int i = 0; i < 4; ++i) picker.AddFrame(0.025);
    EXPECT_FALSE(picker.picked()) << "less than a second measured";
    // The elapsed time reaches 1 s only with the 0.8 of the first frame: 0.8 + 4 x 0.025 + 0.1.
    // The five later frames have a median of 0.025; their mean of 0.04 would have reported 25.
    picker.AddFrame(0.1);
    EXPECT_TRUE(picker.picked());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), Low) << "the median frame took 25 ms: 40 frames a second";
    EXPECT_DOUBLE_EQ(reported, 40.0);
    QualitySettings::SetQualityLevel(Medium);
    for (int i = 0; i < 100; ++i) picker.AddFrame(0.1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), Medium) << "picked once only";
    EXPECT_FALSE(picker.PickFrom(5.0));
}

TEST_F(QualityPickerTest, AChosenLevelIsKeptWhateverTheRate) {
    picker.Choose(High);
    // Five seconds at 20 frames a second, far past the point where a pick would have been made.
    for (int i = 0; i < 100; ++i) picker.AddFrame(0.05);
    EXPECT_FALSE(picker.PickFrom(5.0));
    EXPECT_FALSE(picker.picked());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), High);
}

TEST_F(QualityPickerTest, ConsoleChoosesOrPicksFromAMeasuredRate) {
    CommandResult picked = Console::Get().Execute("quality measured 20");
    EXPECT_TRUE(picked.ok);
    EXPECT_EQ(picked.message, "quality Low (picked from the rate measured)");
    // A second measurement is answered but changes nothing, even at a lower rate.
    EXPECT_EQ(Console::Get().Execute("quality measured 5").message, "quality Low (picked before, kept)");
    // A choice by name still works after a pick has been made.
    EXPECT_TRUE(Console::Get().Execute("quality High").ok);
    EXPECT_TRUE(picker.chosen());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), High);
    // A missing rate, a word, zero and one argument too many: all are refused with the same hint
    // and leave the level at High.
    for (const char* bad : {"quality measured", "quality measured fast", "quality measured 0", "quality measured 20 30"}) {
        CommandResult refused = Console::Get().Execute(bad);
        EXPECT_FALSE(refused.ok) << bad;
        EXPECT_NE(refused.message.find("frames per second"), std::string::npos) << refused.message;
    }
    EXPECT_EQ(QualitySettings::GetQualityLevel(), High);
}

}  // namespace
}  // namespace mw
