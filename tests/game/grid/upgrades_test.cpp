/*
 * Checks the booster upgrades bought in the lobby, from the tap on a button to the longer booster
 * time, the labels, the money and the stored counts. The Upgrades cases run in the real lobby,
 * with the money and counts they need stored before LoadLobby. The UpgradeData cases build small
 * scenes from JSON instead, to see which button data is refused at loading and how an empty price
 * list behaves. A button's stored count ties these together: it is the index of the next price and
 * one less than the level shown.
 */
#include <gtest/gtest.h>


#include <nlohmann/json.hpp>

#include "game/economy/money_wallet.h"
#include "game/grid/upgrade_booster_button.h"
#include "game/grid/upgrade_toggle.h"
#include "game/rider/monowheel_boosters.h"
#include "platform/core/load_context.h"
#include "platform/store/save_system.h"
#include "tests/game/grid/lobby_fixture.h"
#include "tests/support/temp_dir.h"

namespace mw {
namespace {

// The helpers look their objects up in the active scene at each call, so they stay right after the
// lobby has been left and loaded again. A reference kept from before would belong to the old
// scene.
class Upgrades : public LobbyFixture {
protected:
    // The booster's name must be spelled as in the scene, for example "Rocket" for the object
    // "UpgradeRocket", because the result of Find is used without a check.
    UpgradeBoosterButton& Button(const std::string& booster) const {
        return *engine.activeScene().Find("Upgrade" + booster)->GetComponent<UpgradeBoosterButton>();
    }
    MonowheelBoosters& Boosters() const { return *engine.activeScene().FindObjectOfType<MonowheelBoosters>(); }
    void TapUpgrade(const std::string& booster) { Tap(WidgetPixel("Upgrade" + booster)); }
    bool IndicatorShown() const { return UiSystem::Get().IsShown("UpgradeReady"); }
};

TEST_F(Upgrades, ThreeRocketUpgradesLengthenItBySixAndShowLvl4AllStoredWithTheMoney) {
    SaveSystem::Save("ammountMoney", 10000);
    LoadLobby();
    // Read from the scene and not written as a number, so the test holds when the starting time is
    // retuned. Each upgrade adds 2, hence 6 after three.
    const float start = Boosters().GetRocketTime();
    const std::vector<int> prices = Button("Rocket").price;
    EXPECT_EQ(Button("Rocket").textLvl->text, "LVL 1");
    for (int i = 0; i < 3; ++i) TapUpgrade("Rocket");
    EXPECT_FLOAT_EQ(Boosters().GetRocketTime(), start + 6.0f);
    // Works because mine and blades start with equal times in the lobby: an upgrade that reached
    // one of them would set them apart.
    EXPECT_FLOAT_EQ(Boosters().GetMineTime(), Boosters().GetBladesTime()) << "the others untouched";
    EXPECT_EQ(Button("Rocket").textLvl->text, "LVL 4");
    // Three upgrades used prices 0, 1 and 2, so the label shows the fourth entry, index 3, next to
    // "LVL 4".
    EXPECT_EQ(Button("Rocket").textPrice->text, std::to_string(prices[3]));
    EXPECT_FLOAT_EQ(SaveSystem::Load("timeBoostRocket", 0.0f), start + 6.0f);
    EXPECT_EQ(SaveSystem::Load("indexPriceRocket", -1), 3);
    EXPECT_EQ(SaveSystem::Load("ammountMoney", -1), 10000 - prices[0] - prices[1] - prices[2]);
    EXPECT_EQ(Played("upgrade"), 3);

    // The level has a MonowheelBoosters of its own, which takes its times from the store. This
    // shows that the upgrade outlives the lobby scene.
    ASSERT_TRUE(engine.LoadSceneNow(2));
    engine.Frame();
    auto* rider = engine.activeScene().FindObjectOfType<MonowheelBoosters>();
    ASSERT_NE(rider, nullptr);
    EXPECT_FLOAT_EQ(rider->GetRocketTime(), start + 6.0f) << "the level's rider rides with the upgrade";
}

TEST_F(Upgrades, EachButtonCountsApartAndTheGridCountsUnderIndexPriceAlone) {
    SaveSystem::Save("ammountMoney", 10000);
    LoadLobby();
    TapUpgrade("Rocket");
    TapUpgrade("Rocket");
    TapUpgrade("Mine");
    TapBuy();
    EXPECT_EQ(SaveSystem::Load("indexPriceRocket", -1), 2);
    EXPECT_EQ(SaveSystem::Load("indexPriceMine", -1), 1);
    // The default of -1 comes back only when the key was never written, so untouched buttons store
    // nothing.
    EXPECT_EQ(SaveSystem::Load("indexPriceBlades", -1), -1);
    EXPECT_EQ(SaveSystem::Load("indexPrice", -1), 1);
    // Loading again proves that the labels come from the stored counts: 2 gives "LVL 3", 1 gives
    // "LVL 2" and a missing count "LVL 1".
    LeaveLobby();
    LoadLobby();
    EXPECT_EQ(Button("Rocket").textLvl->text, "LVL 3");
    EXPECT_EQ(Button("Mine").textLvl->text, "LVL 2");
    EXPECT_EQ(Button("Blades").textLvl->text, "LVL 1");
}

TEST_F(Upgrades, TheIndicatorShowsWhileAnUpgradeIsAffordable) {
    // Rocket and Mine start one upgrade ahead, so their next price is price[1] while Blades still
    // asks price[0]. That leaves Blades as the one to be bought.
    SaveSystem::Save("indexPriceRocket", 1);
    SaveSystem::Save("indexPriceMine", 1);
    LoadLobby();
    const int cheapest = Button("Blades").price[0];
    ASSERT_LT(cheapest, Button("Rocket").price[1]);
    // The 5 left over must stay below every next price. It then remains after the purchase, and
    // the indicator has to go out.
    Exec("money " + std::to_string(cheapest + 5));
    RunSeconds(0.1);
    EXPECT_TRUE(IndicatorShown());
    EXPECT_EQ(Button("Blades").image->color, Button("Blades").openColor);
    EXPECT_EQ(Button("Rocket").image->color, Button("Rocket").closeColor);
    TapUpgrade("Blades");
    RunSeconds(0.1);
    EXPECT_EQ(Money(), 5);
    EXPECT_FALSE(IndicatorShown());
}

TEST_F(Upgrades, ARefusedUpgradeChangesNothing) {
    struct Case {
        int storedCount;  // -1: none stored
        int money;
        const char* shownPrice;
    };
    // The first case is short of money, the others have plenty but no price left. 500 lies far
    // past the end of the list and must read as the maximum too, not as an index.
    for (Case c : {Case{-1, 10, nullptr}, Case{12, 100000, "MAX"}, Case{500, 100000, "MAX"}}) {
        LeaveLobby();
        // The -1 case leaves the key absent and therefore runs first, before another round has
        // stored a count.
        if (c.storedCount >= 0) SaveSystem::Save("indexPriceMine", c.storedCount);
        SaveSystem::Save("ammountMoney", c.money);
        LoadLobby();
        const float time = Boosters().GetMineTime();
        int refused = Played("refused");
        TapUpgrade("Mine");
        EXPECT_EQ(Money(), c.money) << c.storedCount;
        EXPECT_FLOAT_EQ(Boosters().GetMineTime(), time) << c.storedCount;
        EXPECT_EQ(Played("refused"), refused + 1) << c.storedCount;
        if (c.shownPrice) {
            EXPECT_EQ(Button("Mine").textPrice->text, c.shownPrice) << c.storedCount;
        }
    }
    // Still in the state of the last round, a count of 500 with 100000 in the wallet, so the
    // reason given is the end of the list and not the money.
    EXPECT_EQ(Exec("upgrade mine").message, "refused: every listed upgrade is bought");
    EXPECT_FALSE(Console::Get().Execute("upgrade laser").ok);
    EXPECT_FALSE(Console::Get().Execute("upgrade").ok);
}

// Button ids name their stored counts: an empty one or two alike are refused when the file is read.
TEST(UpgradeData, EmptyOrRepeatedButtonIdsAreLoadingErrors) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    std::string dir = test::MakeTempDir("upgrade-data");
    auto button = [](const std::string& name, const std::string& id) {
        return nlohmann::json{{"name", name},
                              {"components", {{{"type", "UpgradeBoosterButton"}, {"idButton", id}, {"price", {10, 20}},
                                               {"_monowheelBoosters", "Boosters"}}}}};
    };
    struct Case {
        const char* first;
        const char* second;
        const char* message;
    };
    // The buttons are numbered from 0 in the message, so "upgradeBoosterButtons 1" is the second
    // one, B, which repeats the id of A.
    for (Case c : {Case{"Rocket", "Rocket", "upgradeBoosterButtons 1 has the idButton \"Rocket\""},
                   Case{"Rocket", "", "idButton is empty"}, Case{"Rocket", "a b", "holds a space"}}) {
        nlohmann::json scene = {
            {"objects",
             {{{"name", "Boosters"}, {"components", {{{"type", "MonowheelBoosters"}}}}},
              button("A", c.first), button("B", c.second),
              {{"name", "Toggle"},
               {"components", {{{"type", "UpgradeToggle"}, {"upgradeBoosterButtons", {"A", "B"}}}}}}}}};
        std::string refusal = RefusalOf(engine, dir, "Shop.json", scene);
        // An empty refusal means that the scene was loaded. Checked apart from the text, so that a
        // failure tells a missing error from a wrong one.
        EXPECT_FALSE(refusal.empty()) << "loaded: " << c.message;
        EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
    }
}

// A button whose list is empty is at its maximum from the start: it shows "MAX" and takes nothing.
TEST(UpgradeData, AnEmptyPriceListShowsMaxAndRefuses) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    std::string dir = test::MakeTempDir("upgrade-empty");
    // Added by hand, as there is no lobby fixture here. The last check reads the store to see that
    // no count was written.
    engine.AddSystem<SaveSystem>(dir);
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Boosters"}, {"components", {{{"type", "MonowheelBoosters"}}}}},
          {{"name", "Wallet"}, {"components", {{{"type", "MoneyWallet"}, {"ammountMoney", 1000}}}}},
          {{"name", "Button"},
           {"children", {{{"name", "Price"}, {"components", {{{"type", "TextLabel"}}}}}}},
           {"components", {{{"type", "UpgradeBoosterButton"}, {"idButton", "Rocket"}, {"price", nlohmann::json::array()},
                            {"textPrice", "Button/Price"}, {"_monowheelBoosters", "Boosters"}}}}}}}};
    LoadSceneFile(engine, dir, "Shop.json", scene, "Shop");
    engine.Frame();
    auto* button = engine.activeScene().FindObjectOfType<UpgradeBoosterButton>();
    auto* boosters = engine.activeScene().FindObjectOfType<MonowheelBoosters>();
    const float time = boosters->GetRocketTime();
    EXPECT_EQ(button->textPrice->text, "MAX");
    EXPECT_FALSE(button->BuyUpgradeRocket());
    // The wallet holds 1000 throughout, so the refusal comes from the empty list and not from a
    // lack of money.
    EXPECT_EQ(MoneyWallet::Instance()->Money(), 1000);
    EXPECT_FLOAT_EQ(boosters->GetRocketTime(), time);
    EXPECT_EQ(SaveSystem::Load("indexPriceRocket", -1), -1);
}

}  // namespace
}  // namespace mw
