/*
 * Works the lobby's settings card through its buttons and checks that each switch acts at once.
 * The music setting is then followed into the level scene, which has to take it from the save and
 * not from the volume left behind by the lobby.
 */
#include "game/flow/sound_settings.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/quality_settings.h"
#include "tests/game/flow/level_scene_fixture.h"

namespace mw {
namespace {

// The lobby's settings card: the same switches as the level's pause card, opened by its menu button.
class LobbySettingsTest : public LevelSceneFixture {
protected:
    static constexpr int kLobbyScene = 1;
    // A member initialiser, so the audio system joins the engine before SetUp adds the save
    // system.
    AudioSystem& sound = engine.AddSystem<AudioSystem>();

    void LoadLobby() {
        ASSERT_TRUE(engine.LoadSceneNow(kLobbyScene));
        RunSeconds(0.1);
    }
};

TEST_F(LobbySettingsTest, TheMenuButtonOpensTheSwitchesWhichActAndAreRememberedAndCloseReturns) {
    // Stored before the lobby loads, so the card has to read it to show the right button.
    SaveSystem::Save("isOffVibration", true);
    LoadLobby();
    EXPECT_FALSE(Shown("Canvas/SettingsScreen"));
    Press("SettingsButton");
    EXPECT_TRUE(Shown("Canvas/SettingsScreen"));
    EXPECT_TRUE(Shown("Canvas/SettingsScreen/Card/Haptics/OffVibrationButton")) << "the stored choice is shown";
    EXPECT_FALSE(Shown("Canvas/SettingsScreen/Card/Haptics/OnVibrationButton"));

    Press("MusicOnButton");
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Music), 0.0f);
    Press("OffVibrationButton");
    // The fallback is the opposite of the expected value, so a missing key cannot pass.
    EXPECT_FALSE(SaveSystem::Load("isOffVibration", true));
    const int quality = QualitySettings::GetQualityLevel();
    Press("QualitySwitch");
    EXPECT_NE(QualitySettings::GetQualityLevel(), quality);

    Press("CloseButton");
    EXPECT_FALSE(Shown("Canvas/SettingsScreen"));
    EXPECT_TRUE(Shown("Canvas/GameScreen"));

    // Raises the live volume again, so the 0 read below can only come from the stored setting.
    Audio::SetVolume(AudioChannel::Music, 1.0f);
    LoadLevel();  // the level reads what the lobby stored
    RunSeconds(0.1);
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Music), 0.0f);
    EXPECT_EQ(SaveSystem::Settings().GetInt(SoundSettings::kMusicKey, -1), 0);
}

}  // namespace
}  // namespace mw
