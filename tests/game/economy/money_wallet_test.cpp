/*
 * Tests how the wallet writes amounts as short labels and how its balance behaves when it is
 * loaded, raised, spent from and saved. A wallet test stores a balance or leaves the store empty,
 * builds a wallet with Make and runs a frame, in which the wallet takes up the stored value.
 * Several then compare the balance in memory with the stored one right after a change, with no
 * frame between.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/economy/money_wallet.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/analytics.h"
#include "platform/store/save_system.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

TEST(MoneyFormat, TheBalanceLabelAndTheSuffixes) {
    struct IntCase {
        int money;
        const char* text;
    };
    // The unit is chosen before rounding: 999999 is 999.999K, which rounds to 1000K and not to 1M.
    // 1005 is 1.005K and shows as 1.01K.
    const IntCase balances[] = {
        {0, "0"},         {42, "42"},           {999, "999"},           {1000, "1K"},
        {1005, "1.01K"},  {1234, "1.23K"},      {1500, "1.5K"},         {999999, "1000K"},
        {2000000, "2M"},  {123456789, "123.46M"}, {INT_MAX, "2.15B"},
    };
    for (const IntCase& c : balances) EXPECT_EQ(MoneyWallet::MoneyText(c.money), c.text) << c.money;

    struct FloatCase {
        float value;
        const char* text;
    };
    const FloatCase values[] = {
        {0.25f, "0.25"}, {999.5f, "999.5"}, {1e12f, "1T"},   {1.5e15f, "1.5Qd"}, {1e18f, "1Qn"},
        {1e21f, "1Sx"},  {1e24f, "1Sp"},    {2.5e27f, "2.5Oc"}, {1e30f, "1"},    {3.4e38f, "340"},
    };
    for (const FloatCase& c : values) EXPECT_EQ(MoneyWallet::GetSuffixValue(c.value), c.text) << c.value;
}

// A wallet in a scene of its own, on a fresh store.
class MoneyWalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<SaveSystem>(save.path());
        Analytics::SetFolder(save.path().string());
        engine.ResetScene("Wallet");
    }
    // The fields are set before the wallet's first frame, so the caller must run engine.Frame()
    // before it reads a balance. sceneBalance counts only when nothing is stored.
    MoneyWallet& Make(int sceneBalance) {
        GameObject* object = GameObject::Create("Wallet");
        wallet = object->AddComponent<MoneyWallet>();
        wallet->punchMoney = object->AddComponent<TweenAnimation>();
        wallet->ammountMoney = sceneBalance;
        return *wallet;
    }
    // -1 stands for a missing key; the tests expect no balance below zero, so it can't be mistaken
    // for one.
    int Stored() const { return SaveSystem::Load<int>("ammountMoney", -1); }

    TempFolder save;
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    MoneyWallet* wallet = nullptr;
};

TEST_F(MoneyWalletTest, SumsSaturateAndNeverGoBelowZero) {
    struct Case {
        const char* name;
        int start;
        int plus, minus;
        int balance, levelMoney;
    };
    // Level money counts what was earned: spending leaves it alone, and at the top it still gets
    // the full 100 while the balance stops at INT_MAX. A plus of -20 takes 5 down to 0 and leaves
    // the level money at 0.
    const Case cases[] = {
        {"plus", 100, 50, 0, 150, 50},
        {"purchase keeps the level money", 100, 0, 30, 70, 0},
        {"overdrawn", 10, 0, 25, 0, 0},
        {"plus at the top", INT_MAX - 5, 100, 0, INT_MAX, 100},
        {"largest plus", INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX},
        {"negative plus", 5, -20, 0, 0, 0},
        {"negative minus", INT_MAX, 0, -10, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        SaveSystem::Save("ammountMoney", c.start);
        MoneyWallet& w = Make(0);
        engine.Frame();
        // Zero in the table means the call is left out.
        if (c.plus) w.MoneyPlus(c.plus);
        if (c.minus) w.MoneyMinus(c.minus);
        EXPECT_EQ(w.Money(), c.balance) << c.name;
        EXPECT_EQ(w.LevelMoney(), c.levelMoney) << c.name;
        EXPECT_EQ(Stored(), c.balance) << c.name;
        Object::Destroy(w.gameObject());
        engine.Frame();
    }
}

TEST_F(MoneyWalletTest, AFreshInstallStartsFromTheScenesBalanceAndTheLabelShowsIt) {
    MoneyWallet& w = Make(250);
    auto* label = GameObject::Create("Label")->AddComponent<TextLabel>();
    w.textAmmountMoney = label;
    engine.Frame();
    EXPECT_EQ(w.Money(), 250);
    EXPECT_EQ(label->text, "250");
    w.MoneyPlus(1250);
    EXPECT_EQ(label->text, "1.5K");
    EXPECT_EQ(Stored(), 1500);
}

TEST_F(MoneyWalletTest, MoneyBeforeTheFirstFrameIsAddedToTheStoredBalance) {
    SaveSystem::Save("ammountMoney", 1000);
    MoneyWallet& w = Make(0);
    // Added before the stored 1000 has been taken up; if the load simply replaced the balance,
    // these 5 would be lost.
    w.MoneyPlus(5);
    engine.Frame();
    EXPECT_EQ(w.Money(), 1005);
    EXPECT_EQ(Stored(), 1005);
}

TEST_F(MoneyWalletTest, ANegativeStoredBalanceCountsAsNone) {
    SaveSystem::Save("ammountMoney", -40);
    LogCapture log;
    MoneyWallet& w = Make(100);
    engine.Frame();
    // The bad value counts as 0; the scene's 100 is only for an empty store.
    EXPECT_EQ(w.Money(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ammountMoney"), 1);
}

TEST_F(MoneyWalletTest, TheMoneyCommandAddsAndSpends) {
    MoneyWallet& w = Make(0);
    engine.Frame();
    EXPECT_TRUE(Console::Get().Execute("money 300").ok);
    EXPECT_TRUE(Console::Get().Execute("money -120").ok);
    EXPECT_EQ(w.Money(), 180);
    EXPECT_EQ(w.LevelMoney(), 300);
    // No number, no digits, one more than INT_MAX, and one argument too many.
    for (const char* bad : {"money", "money x", "money 2147483648", "money 1 2"})
        EXPECT_FALSE(Console::Get().Execute(bad).ok) << bad;
}

}  // namespace
}  // namespace mw
