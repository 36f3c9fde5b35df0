/*
 * Checks which model, strength and gun interval follow from the stored skin index. Each test loads
 * a level through the fixture and compares the live model and guns with entries of the skins list.
 * The index outlives a level through SaveSystem, so a second LoadLevel shows what a new level
 * takes from it.
 */
#include <string>

#include "game/economy/monowheel_skins.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "tests/game/rider/rider_level_fixture.h"

namespace mw {
namespace {

class RiderSkinTest : public RiderLevelTest {
protected:
    MonowheelSkins& Skins() { return *monowheel->gameObject()->GetComponent<MonowheelSkins>(); }
    // The model under the rider's spawn point that is not on its way out.
    GameObject* Model() {
        // A destroyed object stays in the hierarchy until the frame ends. Right after a skin
        // change the old model can still be a child here, so the first child alone would not do.
        Transform* point = monowheel->transform()->Find("SkinPoint");
        for (int i = 0; i < point->childCount(); ++i)
            if (!point->GetChild(i)->gameObject()->isDestroying()) return point->GetChild(i)->gameObject();
        return nullptr;
    }
    void ExpectGunInterval(float seconds) {
        for (const Ref<Gun>& gun : monowheel->guns) EXPECT_FLOAT_EQ(gun->dilayToShot, seconds);
    }
};

TEST_F(RiderSkinTest, AFreshInstallRidesSkinZeroAndStoresIt) {
    LoadLevel();
    EXPECT_EQ(Skins().GetIndexSkin(), 0);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->name(), "MonowheelSkin1");
    // The default of -1 tells a stored 0 apart from a key that was not written.
    EXPECT_EQ(SaveSystem::Load<int>("indexSkin", -1), 0);
    ExpectGunInterval(Skins().skins[0]->shootingSpeed);
}

// In the level the model changes at once; health and gun interval with the next level.
TEST_F(RiderSkinTest, EquippingChangesTheModelNowAndTheStrengthOnTheNextLevel) {
    LoadLevel();
    SO_MonowheelSkin* first = Skins().GetSkin();
    Exec("skin 5");
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->name(), "MonowheelSkin6");
    float scale = Skins().skins[5]->scale;
    EXPECT_EQ(Model()->transform()->localScale(), Vector3(scale, scale, scale));
    EXPECT_GT(scale, first->scale);
    // The guns keep the interval of the skin the level began with.
    ExpectGunInterval(first->shootingSpeed);

    LoadLevel();  // the next level
    SO_MonowheelSkin* sixth = Skins().GetSkin();
    EXPECT_EQ(sixth, Skins().skins[5]);
    EXPECT_EQ(Model()->name(), "MonowheelSkin6");
    ExpectGunInterval(sixth->shootingSpeed);
    EXPECT_LT(sixth->shootingSpeed, first->shootingSpeed);
    EXPECT_GT(sixth->health, first->health);
}

TEST_F(RiderSkinTest, AnOutOfRangeStoredSkinRidesSkinZero) {
    // Saved before the load, because the level reads the index while it starts.
    SaveSystem::Save("indexSkin", 57);
    LogCapture log;
    LoadLevel();
    EXPECT_EQ(Skins().GetIndexSkin(), 0);
    EXPECT_EQ(Model()->name(), "MonowheelSkin1");
    ExpectGunInterval(Skins().skins[0]->shootingSpeed);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"indexSkin\" 57"), 1);
    Press(true);
    RunSeconds(0.5);
    EXPECT_EQ(monowheel->stage(), MonowheelStage::Ride) << "the level plays on";
}

}  // namespace
}  // namespace mw
