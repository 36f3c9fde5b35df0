/*
 * Rides through a chain of multiplier gates and checks that one gate pays, chosen by the saved
 * skin. Each case stores its skin, money and level before loading, places the chain ahead, holds
 * the ride until LevelController gives a verdict, then rides on to show that later gates add
 * nothing.
 */
#include "game/economy/bonus_trigger.h"
#include "platform/audio/audio_system.h"
#include "tests/game/rider/combat_fixture.h"
#include "tests/support/sound_counts.h"

namespace mw {
namespace {

class MultiplierChainTest : public CombatTest {
protected:
    // Initialised after the base class part, so engine already exists, and in place before a test
    // loads a level.
    AudioSystem& sound = engine.AddSystem<AudioSystem>();
    int Played(const std::string& clip) const { return test::PlayedCount(sound, clip); }
    // Frames until the level is decided, at most the given seconds.
    bool RunUntilDecided(double limitSeconds) {
        // The verdict is read before each frame, so a level already decided returns at once.
        for (double t = 0; t < limitSeconds; t += kFrameSeconds) {
            if (LevelController::Instance()->verdict() != "none") return true;
            engine.Frame();
        }
        return false;
    }
};

TEST_F(MultiplierChainTest, TheGateOfTheRidersSkinPaysTheLevelMoneyTimesItsNumberPlusOneOnce) {
    struct Case {
        int skin;
        int levelMoney;  // after the gate of the skin (multiplyNumber skin + 1)
    };
    // With 100 of level money, skin 0 has gate number 1 and gets 100 * (1 + 1) = 200; skin 3 has
    // number 4 and gets 100 * (4 + 1) = 500.
    for (Case c : {Case{0, 200}, Case{3, 500}}) {
        SCOPED_TRACE(c.skin);
        SaveSystem::Save("indexSkin", c.skin);
        SaveSystem::Save("ammountMoney", 0);
        SaveSystem::Save("indexLvl", 0);  // the first case's win has stored the next level
        LoadLevel();
        Exec("money 100");
        GameObject* chain = Place("MultiplierChain", Vector3(0, 0, 6));
        std::vector<Ref<GameObject>> triggers;
        for (BonusTrigger* trigger : chain->GetComponentsInChildren<BonusTrigger>(true)) triggers.push_back(trigger->gameObject());
        ASSERT_EQ(triggers.size(), 11u);
        int multiplier = Played("multiplier");
        HoldAhead();
        ASSERT_TRUE(RunUntilDecided(8.0));
        EXPECT_EQ(LevelController::Instance()->verdict(), "completed");
        EXPECT_EQ(wallet->LevelMoney(), c.levelMoney);
        EXPECT_EQ(wallet->Money(), c.levelMoney);
        RunSeconds(1.5);  // on through the rest of the chain
        EXPECT_EQ(wallet->LevelMoney(), c.levelMoney) << "no other gate pays";
        EXPECT_EQ(Played("multiplier"), multiplier + 1) << "the paying gate alone sounds";
        // The references turn false once their objects are destroyed. For skin 3, gates 0 to 3 are
        // gone although gate 3 alone paid.
        for (int i = 0; i <= c.skin; ++i) EXPECT_FALSE(triggers[i]) << "gate " << i << " is used up";
        Release();
    }
}

}  // namespace
}  // namespace mw
