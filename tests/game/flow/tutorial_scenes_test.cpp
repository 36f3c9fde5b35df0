/*
 * Plays the newcomer's first level and lobby through console commands, and checks which hint or
 * tutorial panel shows after each step. Reloading scenes within a test shows what is remembered:
 * the hint does not return, while an unfinished tutorial goes on from its step. The last two tests
 * check layout instead, comparing the screen rectangles of the goal counters and of the road map's
 * frame.
 */
#include <gtest/gtest.h>

#include "game/flow/road_map.h"
#include "game/flow/tutorial.h"
#include "game/rider/monowheel.h"
#include "platform/core/console.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "tests/game/flow/level_scene_fixture.h"

namespace mw {
namespace {

// The hint of the first level and the lobby tutorial, as a newcomer meets them in the scenes.
class TutorialScenes : public LevelSceneFixture {
protected:
    static constexpr int kLobbyScene = 1;

    void SetUp() override {
        LevelSceneFixture::SetUp();
        // The touch positions in the tests are given for this size, where x 270 is the middle of
        // the screen.
        UiSystem::Get().SetScreenSize({540, 960});
    }
    // A failed ASSERT_ ends only this helper: the failure is recorded, but the calling test goes
    // on with its next line.
    void Exec(const std::string& command) {
        CommandResult result = Console::Get().Execute(command);
        ASSERT_TRUE(result.ok) << command << ": " << result.message;
    }
    bool IsShown(const std::string& widget) const { return UiSystem::Get().IsShown(widget); }
    void LoadLobby() {
        ASSERT_TRUE(engine.LoadSceneNow(kLobbyScene));
        engine.Frame();
    }
};

TEST_F(TutorialScenes, TheFirstLevelTeachesHoldToRideThenLetGoToShootOnceAnInstallation) {
    LoadLevel();
    engine.Frame();
    EXPECT_TRUE(IsShown("FirstLevelHint/HoldToRide"));
    EXPECT_FALSE(IsShown("FirstLevelHint/LetGoToShoot"));
    // Already stored while the first panel is up, before any touch.
    EXPECT_TRUE(SaveSystem::Load("isCompleted", false));
    Exec("touch down 270 160");  // on the hint's card, which leaves the touch to the game
    RunSeconds(0.5);
    EXPECT_FALSE(IsShown("FirstLevelHint/HoldToRide"));
    // The finger has to stay down through the move, since the wheel must still be riding two
    // seconds later.
    Exec("touch move 270 240");
    RunSeconds(2.0);
    EXPECT_EQ(engine.activeScene().FindObjectOfType<Monowheel>()->stage(), MonowheelStage::Ride);
    Exec("touch up");
    // 0.5 + 2.0 + 3.2 puts this check 5.7 s after the touch, just past the moment the second panel
    // is due.
    RunSeconds(3.2);
    EXPECT_TRUE(IsShown("FirstLevelHint/LetGoToShoot")) << "5.5 s after the first touch";
    // This check falls 9.3 s after the touch, when the second panel has gone again.
    RunSeconds(3.6);
    EXPECT_FALSE(IsShown("FirstLevelHint/LetGoToShoot"));

    LoadLevel();
    RunSeconds(1.0);
    EXPECT_FALSE(IsShown("FirstLevelHint/HoldToRide")) << "the second visit shows no hint";
    // The hint object is absent from the scene altogether, not just hidden.
    EXPECT_EQ(engine.activeScene().Find("FirstLevelHint"), nullptr);
}

TEST_F(TutorialScenes, ARidingKeyCountsAsTheFirstTouch) {
    LoadLevel();
    engine.Frame();
    ASSERT_TRUE(IsShown("FirstLevelHint/HoldToRide"));
    Exec("key down UpArrow");
    RunSeconds(0.5);
    EXPECT_FALSE(IsShown("FirstLevelHint/HoldToRide"));
    Exec("key up UpArrow");
    // With the 0.5 s above, again 5.7 s after the first input, so a key starts the same clock as a
    // touch.
    RunSeconds(5.2);
    EXPECT_TRUE(IsShown("FirstLevelHint/LetGoToShoot"));
}

TEST_F(TutorialScenes, TheLobbyTutorialWalksThroughBuyingMergingAndEquippingAndIsDoneForGood) {
    LoadLobby();
    // Pays for the two purchases the tutorial asks for.
    Exec("money 1000");
    struct Step {
        const char* shown;
        const char* action;
    };
    // The order matters: two purchases provide the pair that is merged, and equipping comes last.
    // Each panel must show before its action and be gone half a second after it.
    for (Step step : {Step{"Tutorial/Part1", "buy"}, Step{"Tutorial/Part2", "buy"}, Step{"Tutorial/Part3", "merge 1 2"},
                      Step{"Tutorial/Part4", "equip 2"}}) {
        ASSERT_TRUE(IsShown(step.shown)) << step.shown;
        EXPECT_TRUE(IsShown("PlayButton")) << "the play button stays free";
        Exec(step.action);
        RunSeconds(0.5);
        EXPECT_FALSE(IsShown(step.shown)) << step.action;
    }
    EXPECT_TRUE(SaveSystem::Load("isCompletedTutorial", false));
    // A new load has to find the stored completion flag, or the first panel would show again.
    LoadLobby();
    EXPECT_FALSE(IsShown("Tutorial/Part1"));
}

TEST_F(TutorialScenes, TheLobbyTutorialGoesOnFromItsStepAfterTheLobbyIsLeft) {
    LoadLobby();
    Exec("money 1000");
    Exec("buy");
    Exec("buy");
    RunSeconds(0.5);
    ASSERT_TRUE(IsShown("Tutorial/Part3"));
    // Going through the level replaces the lobby scene, so the step can only come back from what
    // was stored.
    LoadLevel();
    LoadLobby();
    EXPECT_TRUE(IsShown("Tutorial/Part3")) << "the merge step, not the first purchase again";
    EXPECT_FALSE(IsShown("Tutorial/Part1"));
    Exec("merge 1 2");
    RunSeconds(0.5);
    EXPECT_TRUE(IsShown("Tutorial/Part4"));
}

TEST_F(TutorialScenes, AStoredTutorialStepOutsideItsPanelsShowsTheNearestPanel) {
    struct Case {
        int stored;
        const char* shown;
    };
    // Stored steps count from 0, so the four panels are 0 to 3: -3 shows the first, and both 4 and
    // the largest int show the last.
    for (Case c : {Case{-3, "Tutorial/Part1"}, Case{4, "Tutorial/Part4"}, Case{INT32_MAX, "Tutorial/Part4"}}) {
        SaveSystem::Save(Tutorial::kIndexKey, c.stored);
        // Reset on each pass, so the count below covers one load and must be exactly one warning.
        Log::ResetCounts();
        LoadLobby();
        EXPECT_TRUE(IsShown(c.shown)) << c.stored;
        EXPECT_EQ(Log::warningCount(), 1) << "naming the key, " << c.stored;
    }
}

// The last layout asks for all three goals: each counter stands inside the top bar, clear of the
// others, the money and the pause button, with a caption and a picture of what it counts.
TEST_F(TutorialScenes, TheGoalCountersSitInTheTopBarEachNamingWhatItCounts) {
    // Levels are stored counting from 0, so 9 is the tenth and last.
    SaveSystem::Save("indexLvl", 9);
    LoadLevel();
    engine.Frame();
    // Returns the first visible widget whose path ends in the given text. If there is none it
    // records a failure and returns an empty one, so the remaining checks still run.
    auto widget = [](const std::string& path) {
        for (const UiSystem::WidgetInfo& info : UiSystem::Get().VisibleWidgets())
            if (info.path.ends_with(path)) return info;
        ADD_FAILURE() << path << " is not shown";
        return UiSystem::WidgetInfo{};
    };
    // Edges may touch: a counter flush with the border of the bar counts as inside.
    auto inside = [](const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.max().x <= outer.max().x && inner.max().y <= outer.max().y;
    };
    // Strict comparisons, so neighbours that share an edge do not overlap: one ending at x 100 and
    // one starting there are clear of each other.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
    };
    Rect bar = widget("GameScreen/TopBar").rect;
    // Grows with each counter checked, so every later one is compared with the money, the pause
    // button and all counters before it.
    std::vector<Rect> taken = {widget("MoneyScreen/MoneyBar").rect, widget("GameScreen/PauseButton").rect};
    struct Counter {
        const char* path;
        const char* caption;
    };
    for (Counter c : {Counter{"Goals/EnemyCounter", "ENEMIES"}, Counter{"Goals/TowerCounter", "TOWERS"},
                      Counter{"Goals/BossCounter", "BOSSES"}}) {
        SCOPED_TRACE(c.path);
        Rect counter = widget(c.path).rect;
        EXPECT_TRUE(inside(counter, bar)) << "within the top bar";
        for (const Rect& other : taken) EXPECT_FALSE(overlap(counter, other));
        taken.push_back(counter);
        EXPECT_EQ(widget(std::string(c.path) + "/Caption").text, c.caption);
        EXPECT_NE(engine.activeScene().Find(std::string("Canvas/GameScreen/") + c.path + "/Icon")->GetComponent<Image>()->sprite,
                  nullptr);
    }
}

TEST_F(TutorialScenes, TheRoadMapFramesTheMarkerOfTheLevelToPlay) {
    // The first, a middle and the last position of the group of five.
    for (int passed : {0, 2, 4}) {
        SaveSystem::Save("roadMapIndex", passed);
        LoadLobby();
        RoadMap* map = engine.activeScene().FindObjectOfType<RoadMap>();
        ASSERT_NE(map->currentMarker, nullptr);
        Rect frame = map->currentMarker->screenRect();
        // Passed levels fill the indices below passed, so the label at passed is the one to play:
        // with 2 passed, markers 0 and 1 are on and the frame surrounds the third label.
        Rect marker = map->textLevelCounter[passed]->rectTransform()->screenRect();
        EXPECT_EQ(frame.center(), marker.center()) << passed << " passed";
        EXPECT_GT(frame.width, marker.width);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(map->arrows[i]->gameObject()->activeSelf(), i < passed) << "marker " << i << ", " << passed << " passed";
    }
}

}  // namespace
}  // namespace mw
