/*
 * Drives the lobby's merge grid from the outside: units are put in the store, the lobby is loaded,
 * and a finger or a console command moves them while engine time runs. The results are read back
 * from the platforms, the store, the worn skin and the counts of sounds and pulses. Units have to
 * be stored before LoadLobby, because the grid is built from the store as the lobby loads. Tests
 * that loop over several cases call LeaveLobby first in each round, so that the next load starts
 * from what that round has stored.
 */
#include <gtest/gtest.h>

#include "game/grid/grid_monowheel.h"
#include "platform/core/log.h"
#include "platform/store/save_system.h"
#include "tests/game/grid/lobby_fixture.h"

namespace mw {
namespace {

// Platforms 1 to 4 are the row next to the monowheel's field (the top of the screen, 1 on the left),
// 5 to 8 the middle row, 9 to 12 the row nearest the camera.
class MergeGrid : public LobbyFixture {};

TEST_F(MergeGrid, ADraggedLvl3MergesOnContactIntoALvl4OnTheTouchedPlatform) {
    StoreUnit(1, 3);
    StoreUnit(2, 3);
    LoadLobby();
    ASSERT_EQ(UnitCount(3), 2);
    PickUp(1);
    RunSeconds(0.5);
    // Has to be checked before the drag: the merge gives the platform its standartMat back, as
    // asserted further down.
    EXPECT_EQ(Platform(2).meshRenderer->sharedMaterial, Platform(2).selectedMat) << "the equal unit's platform lights up";
    DragTo(FingerOverPlatform(2));
    ASSERT_NE(Platform(2).Monowheel(), nullptr);
    // Taken once from the merged unit, so that both scale readings below come from the same model.
    // It stays valid because nothing merges or moves that unit afterwards.
    Transform* look = Platform(2).Monowheel()->monowheel->transform();
    RunSeconds(0.2);
    const Vector3 punched = look->localScale();
    EXPECT_EQ(Level(2), 4) << "merged while still held";
    EXPECT_EQ(Level(1), 0);
    EXPECT_FALSE(Platform(1).IsFullPlatform());
    EXPECT_EQ(StoredUnit(2), 4) << "stored at once";
    EXPECT_EQ(StoredUnit(1), 0);
    EXPECT_EQ(Played("merge"), 1);
    EXPECT_EQ(Platform(2).meshRenderer->sharedMaterial, Platform(2).standartMat);
    TouchUp();
    RunSeconds(1.0);
    // Two readings half a second apart must be equal to show that the animation has ended. Only
    // then does the difference from the scale at 0.2 s prove that there was a punch.
    const Vector3 rest = look->localScale();
    RunSeconds(0.5);
    EXPECT_EQ(look->localScale(), rest) << "at rest after a second";
    EXPECT_GT((punched - rest).magnitude(), 0.01f) << "the new unit's punch";
    EXPECT_EQ(UnitCount(4), 1);
    EXPECT_EQ(UnitCount(3), 0);
}

TEST_F(MergeGrid, EqualUnitsMergeIntoTheNextLevelAndTwoLvl11MakeALvl1) {
    struct Case {
        int level;
        int merged;
    };
    // Level 11 is the top of the list, so the cases are an ordinary step, the last step up (10 to
    // 11) and the wrap from the top back to 1.
    for (Case c : {Case{1, 2}, Case{10, 11}, Case{11, 1}}) {
        LeaveLobby();
        StoreUnit(5, c.level);
        StoreUnit(6, c.level);
        LoadLobby();
        PickUp(6);
        DragTo(FingerOverPlatform(5));
        TouchUp();
        RunSeconds(0.6);
        EXPECT_EQ(Level(5), c.merged) << c.level;
        EXPECT_EQ(Level(6), 0) << c.level;
        EXPECT_EQ(UnitCount(c.merged), 1) << c.level;
    }
}

TEST_F(MergeGrid, TouchingTwoEqualPlatformsAtOnceMergesOnce) {
    StoreUnit(1, 2);
    StoreUnit(2, 2);
    StoreUnit(10, 2);
    LoadLobby();
    PickUp(10);
    RunSeconds(0.5);
    // One jump of the finger to between platforms 1 and 2: the unit lands touching both.
    Vector2 between = FingerFor((Platform(1).PointSpawn()->position() + Platform(2).PointSpawn()->position()) * 0.5f);
    // Sent as a single move, so that the finger has no stop on the way where the unit could touch
    // one platform before the other.
    Exec("touch move " + std::to_string(between.x) + " " + std::to_string(between.y));
    RunSeconds(0.3);
    TouchUp();
    RunSeconds(0.6);
    EXPECT_EQ(UnitCount(3), 1);
    EXPECT_EQ(UnitCount(2), 1);
    // Either platform may win the merge, so only the sum is fixed: 3 + 2 or 2 + 3 gives 5. No
    // merge at all would give 2 + 2 = 4.
    EXPECT_EQ(Level(1) + Level(2), 3 + 2) << "one platform holds the Lvl3, the other keeps its Lvl2";
    EXPECT_EQ(Level(10), 0);
    EXPECT_EQ(Played("merge"), 1);
}

// A unit held a little off its platform stays its own; it merges once it is over the gap.
TEST_F(MergeGrid, AUnitMergesWithItsNeighbourOnlyOnceDraggedMostOfTheWayToIt) {
    struct Case {
        float share;  // of the way from its platform to the neighbour's
        int merged;
    };
    // The two shares stand on either side of the halfway point, so the switch from staying to
    // merging lies between 0.4 and 0.6 of the way.
    for (Case c : {Case{0.4f, 0}, Case{0.6f, 1}}) {
        LeaveLobby();
        StoreUnit(2, 1);
        StoreUnit(3, 1);
        LoadLobby();
        Vector3 from = Platform(2).PointSpawn()->position();
        Vector3 to = Platform(3).PointSpawn()->position();
        PickUp(2);
        RunSeconds(0.5);
        DragTo(FingerFor(from + (to - from) * c.share));
        RunSeconds(0.3);
        TouchUp();
        RunSeconds(0.6);
        EXPECT_EQ(UnitCount(2), c.merged) << c.share;
        // merged serves as a count here: without a merge 2 - 0 = 2 Lvl1 units remain, with one 2 -
        // 2 = 0, as both are used up.
        EXPECT_EQ(UnitCount(1), 2 - 2 * c.merged) << c.share;
        EXPECT_EQ(Level(2), c.merged ? 0 : 1) << c.share;
    }
}

TEST_F(MergeGrid, AUnitDraggedOverFreePlatformsBelongsToTheLastAndReturnsThereWhenLetGo) {
    StoreUnit(9, 4);
    LoadLobby();
    PickUp(9);
    RunSeconds(0.5);
    DragTo(FingerOverPlatform(5));
    // Read with the finger still down: the platform takes the unit over, and stores it, during the
    // drag and not at the release.
    EXPECT_EQ(Level(5), 4);
    EXPECT_EQ(StoredUnit(5), 4) << "stored at once";
    DragTo(FingerOverPlatform(6));
    TouchUp();
    RunSeconds(0.8);
    EXPECT_EQ(Level(6), 4);
    EXPECT_EQ(Level(5), 0);
    EXPECT_EQ(Level(9), 0);
    EXPECT_EQ(StoredUnit(6), 4);
    EXPECT_EQ(StoredUnit(9), 0);
    GridMonowheel* unit = Platform(6).Monowheel();
    ASSERT_NE(unit, nullptr);
    Vector3 spawn = Platform(6).PointSpawn()->position();
    // A matching level is not enough, since the platform owns the unit while it is still in the
    // air. The position shows that it has come down on the spawn point.
    EXPECT_NEAR((unit->transform()->position() - spawn).magnitude(), 0.0f, 1e-3f) << "back down on its new platform";
}

TEST_F(MergeGrid, AUnitLetGoOverNothingReturnsToItsPlatform) {
    StoreUnit(1, 2);
    LoadLobby();
    PickUp(1);
    DragTo(FingerFor(Platform(1).PointSpawn()->position() + Vector3(-2.0f, 0.0f, 0.0f)));  // beside the grid
    TouchUp();
    RunSeconds(0.8);
    EXPECT_EQ(Level(1), 2);
    Vector3 spawn = Platform(1).PointSpawn()->position();
    EXPECT_NEAR((Platform(1).Monowheel()->transform()->position() - spawn).magnitude(), 0.0f, 1e-3f);
}

TEST_F(MergeGrid, EquippingALvl5WhileSkin2IsWornWearsSkin4AndBringsBackALvl3) {
    // A skin's index is one below its unit's level: skin 2 is the Lvl3 and a Lvl5 is skin 4.
    // Equipping the Lvl5 therefore stores 4 and leaves a Lvl3 on the platform.
    SaveSystem::Save("indexSkin", 2);
    StoreUnit(3, 5);
    LoadLobby();
    // Counted after the load, because units rebuilt with the lobby pulse too and would otherwise
    // be added to the one expected below.
    int pulses = HeavyPulses();
    PickUp(3);
    RunSeconds(0.5);
    DragTo(FingerOverField());
    GridMonowheel* jumping = Platform(3).Monowheel();
    TouchUp();  // the jump starts as it is let go: the unit does not come back
    float highest = 0.0f;
    // The highest point is gathered over the frames, as a single reading could miss the top of the
    // jump. The check for more than 3 m leaves room for a peak that falls between two frames.
    for (int frame = 0; frame < 12; ++frame) {
        engine.Frame();
        highest = std::max(highest, jumping->transform()->position().y);
    }
    EXPECT_EQ(Level(3), 5) << "not before the jump lands";
    EXPECT_GT(highest, 3.0f) << "a jump 4 m high";
    RunSeconds(0.5);
    EXPECT_EQ(Skin(), 4);
    EXPECT_EQ(Level(3), 3);
    EXPECT_EQ(UnitCount(5), 0);
    EXPECT_EQ(UnitCount(3), 1);
    EXPECT_EQ(SaveSystem::Load("indexSkin", -1), 4);
    EXPECT_EQ(StoredUnit(3), 3);
    EXPECT_EQ(Played("equip"), 1);
    EXPECT_EQ(HeavyPulses(), pulses + 1) << "the unit placed back on the grid";
}

TEST_F(MergeGrid, AUnitHeldOverTheFieldIsWornOnlyWhenLetGoThere) {
    SaveSystem::Save("indexSkin", 2);
    StoreUnit(3, 5);
    LoadLobby();
    GameObject* dropMark = engine.activeScene().Find("LobbyMonowheel/MonowheelField/DropMark");
    ASSERT_NE(dropMark, nullptr);
    PickUp(3);
    DragTo(FingerOverField());
    // Much longer than the jump takes to land in the test above, so an equip started by contact
    // alone would show up in Skin().
    RunSeconds(1.0);
    EXPECT_EQ(Skin(), 2) << "held over the field, not yet let go";
    EXPECT_FALSE(Platform(3).Monowheel()->isLocked());
    EXPECT_TRUE(dropMark->activeSelf()) << "the field marks where to let go";
    DragTo(FingerOverPlatform(3));
    RunSeconds(0.1);  // the next physics step sees it leave
    EXPECT_FALSE(dropMark->activeSelf()) << "and no more once the unit has left it";
    TouchUp();
    RunSeconds(1.0);
    EXPECT_EQ(Skin(), 2) << "carried across the field and back";
    EXPECT_EQ(Level(3), 5);
    EXPECT_EQ(Played("equip"), 0);

    // The same unit again, now let go over the field. The first half left skin 2 and the Lvl5 in
    // place, so the one difference is where the finger lifts.
    PickUp(3);
    DragTo(FingerOverField());
    TouchUp();
    EXPECT_FALSE(dropMark->activeSelf());
    RunSeconds(1.0);
    EXPECT_EQ(Skin(), 4);
    EXPECT_EQ(Level(3), 3);
    EXPECT_EQ(Played("equip"), 1);
}

TEST_F(MergeGrid, DroppingTheUnitOfTheWornSkinOnTheFieldDoesNothing) {
    StoreUnit(2, 1);
    LoadLobby();
    // With no skin stored the worn one is 0, which is the Lvl1's. The rest of the test depends on
    // this match with the unit placed above.
    ASSERT_EQ(Skin(), 0);
    PickUp(2);
    DragTo(FingerOverField());
    RunSeconds(0.6);
    EXPECT_FALSE(engine.activeScene().Find("LobbyMonowheel/MonowheelField/DropMark")->activeSelf())
        << "no mark for the skin worn already";
    TouchUp();
    RunSeconds(0.8);
    EXPECT_EQ(Skin(), 0);
    EXPECT_EQ(Level(2), 1);
    EXPECT_EQ(UnitCount(1), 1);
    EXPECT_EQ(Played("equip"), 0);
}

TEST_F(MergeGrid, TheEquipJumpBelongsToNoPlatformItFliesOver) {
    StoreUnit(12, 3);  // nearest the camera: the jump crosses free platforms 8 and 4
    LoadLobby();
    Exec("equip 12");
    // Looked at after every frame, because a platform that took the unit in passing could be empty
    // again by the end of the jump. Platforms 8 and 4 lie in the column of 12, and 7 and 3 in the
    // one beside it.
    for (int frame = 0; frame < 40; ++frame) {
        engine.Frame();
        for (int number : {4, 8, 7, 3}) EXPECT_EQ(Level(number), 0) << number << " at frame " << frame;
    }
    EXPECT_EQ(Skin(), 2);
    EXPECT_EQ(Level(12), 1) << "the skin worn before comes back where the unit stood";
}

TEST_F(MergeGrid, AFreshInstallShowsAnEmptyGridAndTheStoredUnitsComeBackByPlatformNumber) {
    LoadLobby();
    for (int number = 1; number <= 12; ++number) EXPECT_EQ(Level(number), 0) << number;
    LeaveLobby();
    StoreUnit(7, 6);
    StoreUnit(12, 11);
    LoadLobby();
    EXPECT_EQ(Level(7), 6);
    EXPECT_EQ(Level(12), 11);
    // One unit of each level, so nothing was spawned twice.
    EXPECT_EQ(UnitCount(6) + UnitCount(11), 2);
}

TEST_F(MergeGrid, AStoredLevelOutsideTheListSpawnsNothingWithAWarning) {
    // Valid levels run from 1 to 11. 12 is the first one past the end, -1 lies below the range and
    // 99 far above it.
    for (int stored : {12, -1, 99}) {
        LeaveLobby();
        StoreUnit(4, stored);
        // Opened before the load, which is when the warning is written. Each round has its own
        // capture, so the count of 1 is for that round alone.
        LogCapture log;
        LoadLobby();
        RunSeconds(0.1);
        EXPECT_EQ(Level(4), 0) << stored;
        EXPECT_FALSE(Platform(4).IsFullPlatform()) << stored;
        EXPECT_EQ(log.Count(LogLevel::Warning, "\"_monowheelType4\""), 1) << stored;
        // Searches the whole scene, so a unit spawned without being given to a platform would be
        // found as well.
        EXPECT_EQ(engine.activeScene().FindObjectsOfType<GridMonowheel>().size(), 0u) << stored;
    }
}

TEST_F(MergeGrid, ConsoleCommandsDoWhatTheGesturesDo) {
    SkipTutorial();
    StoreUnit(1, 2);
    StoreUnit(2, 2);
    StoreUnit(3, 4);
    LoadLobby();
    // The commands build on each other, so their order matters: the refused merge leaves platform
    // 1 as it was, the next makes a Lvl3 on platform 2, that one moves to 5, and by then platform
    // 1 is empty.
    EXPECT_EQ(Exec("merge 1 3").message, "nothing: platform 3 holds Lvl4 and the unit is a Lvl2");
    EXPECT_EQ(Exec("merge 1 2").message, "merged on platform 2");
    EXPECT_EQ(Exec("merge 2 5").message, "moved to platform 5");
    EXPECT_EQ(Exec("merge 1 2").message, "nothing: platform 1 is empty");
    Exec("equip 3");
    RunSeconds(0.6);
    EXPECT_EQ(Skin(), 3);
    std::string listing = Exec("grid").message;
    // Equipping the Lvl4 of platform 3 wears skin 3 and brings back the first skin, 0, as a Lvl1
    // on that platform.
    EXPECT_NE(listing.find("3 Lvl1\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("5 Lvl3\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("1 -\n"), std::string::npos) << listing;
    // Missing or extra arguments, a word in place of a number, and platforms 0 and 99, which lie
    // outside 1 to 12.
    for (const char* bad : {"merge 1", "merge 1 99", "merge x 2", "equip", "equip 0", "grid 1", "buy 2"})
        EXPECT_FALSE(Console::Get().Execute(bad).ok) << bad;
}

TEST_F(MergeGrid, UnitsRebuiltAtTheLobbysCreationPulseOnlyWithHapticsOn) {
    for (bool off : {true, false}) {
        LeaveLobby();
        SaveSystem::Save("isOffVibration", off);
        StoreUnit(1, 2);
        StoreUnit(2, 3);
        // The counter runs on through both rounds, so each round compares against its own start:
        // no pulse when off, one for each of the two units when on.
        int pulses = HeavyPulses();
        LoadLobby();
        EXPECT_EQ(HeavyPulses(), pulses + (off ? 0 : 2)) << off;
    }
}

}  // namespace
}  // namespace mw
