/*
 * Checks what is heard as the rider idles, rides, is hurt, dies and falls into water. The fixture
 * adds an audio system to the engine, and each test loads a level, acts on the rider, lets frames
 * run and then questions that system. Two views of it are used: running totals of plays for short
 * sounds, and the list of clips sounding now for loops.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/rider/wheel_health.h"
#include "platform/audio/audio_system.h"
#include "platform/core/transform.h"
#include "tests/game/rider/rider_level_fixture.h"
#include "vehicle/av/car_sfx.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {
namespace {

class RiderSoundTest : public RiderLevelTest {
protected:
    // Initialised after the base fixture and before the test body, so the system is in the engine
    // by the time a test loads its level.
    AudioSystem& sound = engine.AddSystem<AudioSystem>();

    // Totals only tell how often a clip has been started, not whether it still sounds; a clip
    // without an entry counts as 0.
    int Played(const std::string& clip) const {
        auto found = sound.playedCounts().find(clip);
        return found == sound.playedCounts().end() ? 0 : found->second;
    }
    bool Playing(const std::string& clip) const {
        std::vector<std::string> playing = sound.PlayingClips();
        return std::find(playing.begin(), playing.end(), clip) != playing.end();
    }
};

TEST_F(RiderSoundTest, TheEngineIdlesAtRestAndRidingBringsInTheWheelsAndTheHigherLoop) {
    LoadRoad(0);
    auto* sfx = engine.activeScene().FindObjectOfType<CarSFX>();
    ASSERT_NE(sfx, nullptr);
    auto wheels = [&] {  // the loudest ground's voice
        float loudest = 0.0f;
        // Each ground type has a loop of its own, so the maximum works without knowing which
        // ground the road is made of.
        for (const auto& [type, loop] : sfx->WheelSounds()) loudest = std::max(loudest, loop.Source->volume);
        return loudest;
    };
    RunSeconds(1.0);  // settled on its wheels
    EXPECT_TRUE(Playing("engine_low"));
    EXPECT_FALSE(Playing("engine_mid"));
    EXPECT_LT(wheels(), 0.01f);
    Press(true);
    RunSeconds(2.0);
    // Makes sure the rider really moves, so that the sounds below are judged on a ride.
    EXPECT_GT(Speed(), 3.0f);
    EXPECT_TRUE(Playing("wheel_roll"));
    EXPECT_GT(wheels(), 0.1f);
    EXPECT_TRUE(Playing("engine_mid"));
}

TEST_F(RiderSoundTest, HitsAreHeardWhileTheRiderLivesAtMostOnceInAMomentItsDeathOnceAndNothingAfterIt) {
    Monowheel& rider = LoadLevel();
    WheelHealth& health = *rider.gameObject()->GetComponent<WheelHealth>();
    // Two blows of one point must leave the rider alive, or the first sound expected would be the
    // death.
    ASSERT_GT(health.ammmountHealth, 2);
    // Later counts are compared with this reading, so explosions heard earlier do not matter.
    const int explosions = Played("explosion");

    health.Damage(1);
    health.Damage(1);  // a crowd's blows in one moment
    engine.Frame();
    EXPECT_EQ(Played("hurt"), 1);
    EXPECT_EQ(Played("explosion"), explosions);
    // Long enough for the next blow to count as a new moment and be heard again.
    RunSeconds(0.2);
    health.Damage(1);
    engine.Frame();
    EXPECT_EQ(Played("hurt"), 2);

    // The blow equals the health that is left, so it brings it down to exactly zero.
    health.Damage(health.ammmountHealth);  // the last of it
    engine.Frame();
    EXPECT_EQ(Played("hurt"), 2) << "the deadly hit sounds as the death";
    EXPECT_EQ(Played("explosion"), explosions + 1);

    EXPECT_FALSE(Playing("engine_low")) << "the wreck's engine falls silent";
    health.Damage(2);  // a dead rider keeps being hit
    rider.Die();
    engine.Frame();
    EXPECT_EQ(Played("hurt"), 2);
    EXPECT_EQ(Played("explosion"), explosions + 1);
}

// Level index 3 has a pool ("Water") beside its road.
TEST_F(RiderSoundTest, RollingIntoWaterSplashesOnceAsTheRiderIsPutBack) {
    // The index has to be saved before the level is loaded, as it decides which one that is.
    SaveSystem::Save("indexLvl", 3);
    LoadLevel();
    GameObject* water = engine.activeScene().FindWithTag("Water").at(0);
    Vector3 pool = water->transform()->position();
    // Only the pool's x and z are used; the height is set by hand, close to the ground.
    car->transform()->SetPosition(Vector3(pool.x, 0.05f, pool.z));
    RunSeconds(0.1);
    EXPECT_EQ(Played("splash"), 1);
    EXPECT_EQ(Played("hurt"), 0) << "water puts the rider back without hurting it";
}

}  // namespace
}  // namespace mw
