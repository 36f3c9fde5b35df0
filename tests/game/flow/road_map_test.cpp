/*
 * Checks the lobby's map of five levels as wins add up. A win is an UpdateProgress call on a
 * freshly loaded scene, so progress passes from one win to the next through the saved position,
 * labels and bar value. The tests follow one group of five to its end and into the next, then feed
 * in damaged or extreme saved values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "game/flow/road_map.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/store/save_system.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

using ::testing::ElementsAre;

class RoadMapTest : public ::testing::Test {
protected:
    static constexpr int kLobbyScene = 1;

    void SetUp() override { engine.AddSystem<SaveSystem>(save.path()); }

    RoadMap& LoadLobby() {
        EXPECT_TRUE(engine.LoadSceneNow(kLobbyScene));
        // The map is read after one frame; the last test covers a win that comes before it.
        engine.Frame();
        RoadMap* map = GameObject::Find("Canvas/GameScreen/RoadMap")->GetComponent<RoadMap>();
        EXPECT_NE(map, nullptr);
        return *map;
    }

    // Reads each arrow's own active flag, so a hidden parent would not change the result.
    std::vector<bool> Marks(const RoadMap& map) const {
        std::vector<bool> marks;
        for (const auto& arrow : map.arrows) marks.push_back(arrow->gameObject()->activeSelf());
        return marks;
    }

    std::vector<std::string> Labels(const RoadMap& map) const {
        std::vector<std::string> labels;
        for (const auto& label : map.textLevelCounter) labels.push_back(label->text);
        return labels;
    }

    TempFolder save;
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
};

TEST_F(RoadMapTest, FreshLobbyShowsTheFirstGroup) {
    RoadMap& map = LoadLobby();
    EXPECT_THAT(Labels(map), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_FLOAT_EQ(map.sliderProgress->value(), 0.18f);
    EXPECT_THAT(Marks(map), ElementsAre(false, false, false, false, false));
}

TEST_F(RoadMapTest, FourWinsMarkFourMarkersAndFillTheBarToNinetyPercent) {
    // The lobby is loaded anew for each win, so every step starts from what the previous one
    // saved.
    for (int i = 0; i < 4; ++i) LoadLobby().UpdateProgress();
    RoadMap& map = LoadLobby();
    EXPECT_EQ(map.indexLvl, 4);
    // The bar starts at 0.18 and gains 0.18 a win: 0.18 + 4 * 0.18 = 0.9. The tolerance allows for
    // rounding in the repeated sums.
    EXPECT_NEAR(map.sliderProgress->value(), 0.9f, 1e-5);
    EXPECT_THAT(Marks(map), ElementsAre(true, true, true, true, false));
    // A passed level shows its mark in place of its number. After four wins index 3 is passed, and
    // index 4 is the level to play.
    EXPECT_FALSE(map.textLevelCounter[3]->gameObject()->activeSelf());
    EXPECT_TRUE(map.textLevelCounter[4]->gameObject()->activeSelf());
}

TEST_F(RoadMapTest, FifthWinMovesTheLabelsOnAndClearsTheMarks) {
    for (int i = 0; i < 5; ++i) LoadLobby().UpdateProgress();
    RoadMap& map = LoadLobby();
    // All five labels move on by five, while position and bar return to their starting values.
    EXPECT_THAT(Labels(map), ElementsAre("6", "7", "8", "9", "10"));
    EXPECT_EQ(map.indexLvl, 0);
    EXPECT_FLOAT_EQ(map.sliderProgress->value(), 0.18f);
    EXPECT_THAT(Marks(map), ElementsAre(false, false, false, false, false));
    EXPECT_THAT(SaveSystem::Load("lvlsNumbers", std::vector<int>{}), ElementsAre(6, 7, 8, 9, 10));
    EXPECT_EQ(SaveSystem::Load("roadMapIndex", -1), 0);
    EXPECT_FLOAT_EQ(SaveSystem::Load("progressValue", 0.0f), 0.18f);
}

TEST_F(RoadMapTest, DamagedSavedValuesAreClampedOnLoad) {
    SaveSystem::Save("roadMapIndex", 57);
    SaveSystem::Save("lvlsNumbers", std::vector<int>{3, -8});
    SaveSystem::Save("progressValue", 7.5f);
    RoadMap& map = LoadLobby();
    // Position 57 becomes 4, the last of the group, so four marks show.
    EXPECT_EQ(map.indexLvl, 4);
    EXPECT_THAT(Marks(map), ElementsAre(true, true, true, true, false));
    // The negative label becomes 0, and the three labels with no saved number stay blank.
    EXPECT_THAT(Labels(map), ElementsAre("3", "0", "", "", ""));
    EXPECT_FLOAT_EQ(map.sliderProgress->value(), 1.0f);
}

// The position at the top of int used to overflow on the next win; the labels stop at the top of int.
TEST_F(RoadMapTest, WinAfterTheLargestSavedValuesWrapsTheGroupWithoutOverflow) {
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    SaveSystem::Save("roadMapIndex", kMaxInt);
    SaveSystem::Save("lvlsNumbers", std::vector<int>{kMaxInt - 7, kMaxInt - 2, kMaxInt, 4, 5});
    // Loading brings the position down to 4, so this win completes the group and wraps it to 0.
    LoadLobby().UpdateProgress();
    EXPECT_EQ(SaveSystem::Load("roadMapIndex", -1), 0);
    // Each label gains five but stops at the top of int: kMaxInt - 7 becomes kMaxInt - 2, kMaxInt
    // - 2 would pass the top and becomes kMaxInt, and 4 becomes 9.
    EXPECT_THAT(SaveSystem::Load("lvlsNumbers", std::vector<int>{}),
                ElementsAre(kMaxInt - 2, kMaxInt, kMaxInt, 9, 10));
}

TEST_F(RoadMapTest, WinBeforeTheFirstFrameAdvancesFromTheSavedState) {
    SaveSystem::Save("roadMapIndex", 2);
    SaveSystem::Save("progressValue", 0.54f);
    ASSERT_TRUE(engine.LoadSceneNow(2));
    // No frame has run since the load, so the win has to count from the saved position 2 and not
    // from a fresh map's 0. The bar goes from 0.54 to 0.72.
    GameObject::Find("RoadMap")->GetComponent<RoadMap>()->UpdateProgress();
    EXPECT_EQ(SaveSystem::Load("roadMapIndex", -1), 3);
    EXPECT_NEAR(SaveSystem::Load("progressValue", 0.0f), 0.72f, 1e-5);
}

}  // namespace
}  // namespace mw
