/*
 * Plays purchases in the lobby and checks what each leaves in the wallet, the save store, the
 * grid, the button and the counted sounds and pulses. Tests first store money, units or a purchase
 * count, then load the lobby, which starts from those values. They buy with a tap at the button's
 * pixel or with the `buy` console command, whose message tells which platform was filled or why
 * the purchase was refused. A separate test needs no lobby: it writes small scene files with
 * broken grids and reads the loader's error.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "game/grid/grid_button.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/store/save_system.h"
#include "platform/ui/ui_system.h"
#include "tests/game/grid/lobby_fixture.h"
#include "tests/support/temp_dir.h"

namespace mw {
namespace {

class Buying : public LobbyFixture {
protected:
    // Looked up on every call, because reloading the lobby replaces the scene and its button. The
    // result is dereferenced unchecked, so a lobby must be loaded first.
    GridButton& Button() const { return *engine.activeScene().FindObjectOfType<GridButton>(); }
    std::string PriceShown() const { return Button().textPrice->text; }
    // The default of -1 tells a count that was never stored from a stored 0.
    int Count() const { return SaveSystem::Load("indexPrice", -1); }
    void FillGrid() {
        // Levels run from 1 to 5: platform 1 gets level 2, platform 5 gets level 1, platform 12
        // gets level 3.
        for (int number = 1; number <= 12; ++number) StoreUnit(number, 1 + number % 5);
    }
};

TEST_F(Buying, ATapOnBuyPaysThePriceAndStoresTheUnitTheMoneyAndTheCountTogether) {
    SaveSystem::Save("ammountMoney", 100);
    LoadLobby();
    const std::vector<int> prices = Button().price;
    ASSERT_GE(prices.size(), 3u);
    EXPECT_EQ(PriceShown(), std::to_string(prices[0]));
    // Taken just before the tap, so that pulses from loading the lobby are not counted as the
    // purchase's.
    int pulses = HeavyPulses();
    TapBuy();
    EXPECT_EQ(Money(), 100 - prices[0]);
    EXPECT_EQ(SaveSystem::Load("ammountMoney", -1), 100 - prices[0]);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Level(1), 1) << "the tutorial's first purchase takes the first platform";
    EXPECT_EQ(StoredUnit(1), 1);
    EXPECT_EQ(PriceShown(), std::to_string(prices[1]));
    EXPECT_EQ(Played("purchase"), 1);
    EXPECT_EQ(HeavyPulses(), pulses + 1);
    // Thirty more frames with the finger lifted, enough for a repeated purchase to show up in the
    // count.
    RunSeconds(0.5);
    EXPECT_EQ(Count(), 1) << "one tap, one purchase";
}

TEST_F(Buying, DuringTheTutorialPurchasesFillThePlatformsInOrderSkippingOccupiedOnes) {
    SaveSystem::Save("ammountMoney", 10000);
    StoreUnit(2, 3);
    StoreUnit(4, 3);
    LoadLobby();
    // With 2 and 4 occupied, three purchases have to land on 1, 3 and 5.
    for (int expected : {1, 3, 5}) {
        TapBuy();
        EXPECT_EQ(Level(expected), 1) << expected;
    }
    EXPECT_EQ(Level(2), 3) << "never over an occupied platform";
    EXPECT_EQ(Level(4), 3);
}

TEST_F(Buying, TheTutorialPlacementNeverRunsPastTheList) {
    SaveSystem::Save("ammountMoney", 10000);
    for (int number = 2; number <= 12; ++number) StoreUnit(number, 2);
    LoadLobby();
    // Has to follow LoadLobby, which sets `grid` to the newly loaded object. From this position
    // the search must come back to the start of the list to find platform 1.
    grid->index = 11;  // the last platform is taken; platform 1 is the only free one
    TapBuy();
    EXPECT_EQ(Level(1), 1);
    EXPECT_TRUE(grid->IsFullGrid());
}

TEST_F(Buying, AfterTheTutorialPurchasesGoToRandomFreePlatforms) {
    SkipTutorial();
    SaveSystem::Save("ammountMoney", 100000);
    StoreUnit(1, 4);
    LoadLobby();
    std::set<int> used;
    // Twelve platforms less the occupied first one leave eleven purchases, which must fill the
    // grid exactly.
    for (int i = 0; i < 11; ++i) {
        CommandResult result = Exec("buy");
        // The platform number is the last word of the message; std::stoi throws if the message
        // ends in anything else, as a refusal does.
        int number = std::stoi(result.message.substr(result.message.rfind(' ') + 1));
        EXPECT_NE(number, 1);
        EXPECT_TRUE(used.insert(number).second) << "platform " << number << " twice";
    }
    EXPECT_EQ(used.size(), 11u);
    EXPECT_TRUE(grid->IsFullGrid());
}

TEST_F(Buying, AFullGridRefusesAPurchaseAndKeepsTheMoney) {
    FillGrid();
    SaveSystem::Save("ammountMoney", 500);
    LoadLobby();
    TapBuy();
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(SaveSystem::Load("ammountMoney", -1), 500);
    EXPECT_EQ(Count(), -1) << "nothing stored";
    EXPECT_EQ(Played("refused"), 1);
    EXPECT_EQ(Played("purchase"), 0);
    EXPECT_EQ(Haptics::count(HapticStyle::Medium), 1);
    // Exec itself expects an ok result, so a refused purchase still counts as a command that ran
    // properly; only the message tells the two apart.
    EXPECT_EQ(Exec("buy").message, "refused: the grid is full");
}

TEST_F(Buying, TooLittleMoneyRefusesAndTheButtonShowsItsClosedColour) {
    SaveSystem::Save("ammountMoney", 5);
    LoadLobby();
    // Six frames, so the button can update its colour before it is compared.
    RunSeconds(0.1);
    EXPECT_EQ(Button().image->color, Button().closeColor);
    TapBuy();
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(Level(1), 0);
    EXPECT_EQ(Played("refused"), 1);
    Exec("money 1000");
    RunSeconds(0.1);
    EXPECT_EQ(Button().image->color, Button().openColor);
}

TEST_F(Buying, PastTheLastPriceTheButtonShowsMaxAndRefusesWithoutTakingMoney) {
    SaveSystem::Save("ammountMoney", 5000000);
    LoadLobby();
    const int listed = static_cast<int>(Button().price.size());
    // The count is also the index of the next price, so `listed` is the first value past the end,
    // and the larger one stands for a store far beyond the list.
    for (int stored : {listed, listed + 1000}) {
        LeaveLobby();
        SaveSystem::Save("indexPrice", stored);
        LoadLobby();
        RunSeconds(0.1);
        EXPECT_EQ(PriceShown(), "MAX") << stored;
        EXPECT_EQ(Button().image->color, Button().closeColor) << stored;
        TapBuy();
        EXPECT_EQ(Money(), 5000000) << stored;
        EXPECT_EQ(Count(), stored) << stored;
        EXPECT_EQ(Level(1), 0) << stored;
    }
    LeaveLobby();
    // The index of the last price: one more purchase raises the count to `listed`, and the button
    // changes to MAX.
    SaveSystem::Save("indexPrice", listed - 1);
    LoadLobby();
    TapBuy();
    EXPECT_EQ(Money(), 5000000 - Button().price.back()) << "the last listed price is sold";
    EXPECT_EQ(PriceShown(), "MAX");
    EXPECT_EQ(Exec("buy").message, "refused: every listed unit is bought");
}

TEST_F(Buying, ANegativeStoredCountStartsTheListAgainWithAWarning) {
    SaveSystem::Save("indexPrice", -4);
    // Has to exist before the lobby loads, since the warning is logged while the stored count is
    // read.
    LogCapture log;
    LoadLobby();
    EXPECT_EQ(Button().indexPrice, 0);
    EXPECT_EQ(PriceShown(), std::to_string(Button().price[0]));
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"indexPrice\""), 1);
}

// A grid whose file gives two platforms one number, or lacks templates, is refused when it is read.
TEST(GridData, DuplicatePlatformNumbersAndMissingTemplatesAreLoadingErrors) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    std::string dir = test::MakeTempDir("grid-data");
    auto platform = [](int number, const std::string& name) {
        // The pointSpawn path must match the hierarchy built here, a Spawn child under the named
        // platform under Grid, so that the only fault in the file is the one being tested.
        return nlohmann::json{{"name", name},
                              {"children", {{{"name", "Spawn"}}}},
                              {"components", {{{"type", "GridPlatform"}, {"indexPlatform", number}, {"pointSpawn", "Grid/" + name + "/Spawn"}}}}};
    };
    std::vector<std::string> templates;
    for (int i = 1; i <= 11; ++i) templates.push_back("Lvl" + std::to_string(i));
    struct Case {
        int secondNumber;
        size_t templateCount;
        const char* message;
    };
    // Each case breaks one rule alone: the first repeats number 3 with all 11 templates present,
    // the second has distinct numbers 3 and 4 but one template too few.
    for (Case c : {Case{3, 11, "gridPlatforms 0 and 1 both have indexPlatform 3"},
                   Case{4, 10, "prefabGridUnits holds 10 templates"}}) {
        nlohmann::json scene = {{"objects",
                                 {{{"name", "Grid"},
                                   {"components", {{{"type", "GridMonowheels"},
                                                    {"prefabGridUnits", std::vector<std::string>(templates.begin(), templates.begin() + c.templateCount)},
                                                    {"gridPlatforms", {"Grid/A", "Grid/B"}}}}},
                                   {"children", {platform(3, "A"), platform(c.secondNumber, "B")}}}}}};
        std::string refusal = RefusalOf(engine, dir, "GridScene.json", scene);
        // RefusalOf returns an empty string when the scene loads, so an empty refusal means the
        // broken grid was accepted.
        EXPECT_FALSE(refusal.empty()) << "loaded: " << c.message;
        EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("GridScene.json"), std::string::npos) << refusal;
        EXPECT_EQ(engine.activeScene().FindObjectOfType<GridMonowheels>(), nullptr) << "nothing half-built";
    }
}

}  // namespace
}  // namespace mw
