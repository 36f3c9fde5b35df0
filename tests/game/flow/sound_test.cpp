/*
 * Checks what is heard in the level and lobby scenes: which clip plays, how often it was started,
 * and how loud each channel is. Clips are looked up by name in the audio system, and volumes are
 * compared with the stored settings, where 100 stands for full volume and 0 for silence. Frames
 * run between an action and its check, so the scene can respond.
 */
#include "game/flow/sound_settings.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/game/flow/level_scene_fixture.h"
#include "tests/support/sound_counts.h"

namespace mw {
namespace {

class LevelSoundTest : public LevelSceneFixture {
protected:
    AudioSystem& sound = engine.AddSystem<AudioSystem>();

    int Played(const std::string& clip) const { return test::PlayedCount(sound, clip); }
    bool Playing(const std::string& clip) const { return test::IsPlaying(sound, clip); }
};

TEST_F(LevelSoundTest, TheMusicPlaysUntilTheVerdictAndTheStingPlaysInItsPlace) {
    struct Case {
        bool win;
        const char* sting;
    };
    // Both verdicts run on one engine, so play counts carry over from the first pass to the
    // second.
    for (const Case& c : {Case{true, "win"}, Case{false, "lose"}}) {
        LevelController& level = LoadLevel();
        RunSeconds(0.5);
        EXPECT_TRUE(Playing("music_level"));
        // The count before the verdict, so the checks below measure only what this verdict adds.
        const int stings = Played(c.sting);
        c.win ? level.LevelCompleted() : level.LevelFailed();
        RunSeconds(0.1);
        EXPECT_FALSE(Playing("music_level")) << c.sting;
        EXPECT_TRUE(Playing(c.sting));
        EXPECT_EQ(Played(c.sting), stings + 1);
        c.win ? level.LevelCompleted() : level.LevelFailed();  // a second verdict changes nothing
        RunSeconds(0.1);
        EXPECT_EQ(Played(c.sting), stings + 1);
    }
    // One start for each of the two loads: the music was not started again after a verdict.
    EXPECT_EQ(Played("music_level"), 2);
}

TEST_F(LevelSoundTest, AVerdictBeforeTheFirstFrameStillStopsTheMusicAndPlaysTheStingOnce) {
    // No frame runs between the load and the verdict, so the level is decided before its first
    // update. The sting must still play, and the music must not be left running.
    LoadLevel().LevelCompleted();
    RunSeconds(0.2);
    EXPECT_EQ(Played("win"), 1);
    EXPECT_FALSE(Playing("music_level"));
}

TEST_F(LevelSoundTest, ThePauseCardSwitchesAreHeardAtOnceAndRemembered) {
    LoadLevel();
    RunSeconds(0.1);
    Press("PauseButton");
    EXPECT_TRUE(Shown("Canvas/SettingsScreen/Card/MusicSwitch/MusicOnButton"));
    // The button shown names the present state, not what pressing it does: MusicOnButton shows
    // while music is on, and pressing it turns the music off and brings up MusicOffButton.
    Press("MusicOnButton");
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Music), 0.0f);
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Effects), 1.0f);
    EXPECT_TRUE(Shown("Canvas/SettingsScreen/Card/MusicSwitch/MusicOffButton"));
    EXPECT_FALSE(Shown("Canvas/SettingsScreen/Card/MusicSwitch/MusicOnButton"));
    Press("EffectsOnButton");
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Effects), 0.0f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(SaveSystem::Settings().GetInt(SoundSettings::kMusicKey, -1), 0);
    EXPECT_EQ(SaveSystem::Settings().GetInt(SoundSettings::kEffectsKey, -1), 0);

    Audio::SetVolume(AudioChannel::Music, 1.0f);  // the next level reads the stored settings again
    LoadLevel();
    RunSeconds(0.1);
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Music), 0.0f);
    Press("PauseButton");
    EXPECT_TRUE(Shown("Canvas/SettingsScreen/Card/MusicSwitch/MusicOffButton"));
    // Pressing the "off" button turns the music back on, which is stored as 100.
    Press("MusicOffButton");
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Music), 1.0f);
    EXPECT_EQ(SaveSystem::Settings().GetInt(SoundSettings::kMusicKey, -1), 100);
}

TEST_F(LevelSoundTest, StoredVolumesOutsideTheirRangeAreHeardClamped) {
    // One value below the range and one above it: -40 is heard as 0 and 900 as full volume.
    SaveSystem::Settings().SetInt(SoundSettings::kMusicKey, -40);
    SaveSystem::Settings().SetInt(SoundSettings::kEffectsKey, 900);
    LoadLevel();
    RunSeconds(0.1);
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Music), 0.0f);
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Effects), 1.0f);
    Press("PauseButton");
    // The switches follow the clamped volumes, so -40 shows as off and 900 as on.
    EXPECT_TRUE(Shown("Canvas/SettingsScreen/Card/MusicSwitch/MusicOffButton"));
    EXPECT_TRUE(Shown("Canvas/SettingsScreen/Card/SoundsSwitch/EffectsOnButton"));
}

TEST_F(LevelSoundTest, TheLobbyPlaysItsMusicAtTheStoredVolume) {
    SaveSystem::Settings().SetInt(SoundSettings::kMusicKey, 0);
    ASSERT_TRUE(engine.LoadSceneNow(1));
    RunSeconds(0.1);
    EXPECT_TRUE(Playing("music_lobby"));
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Music), 0.0f);
    // Nothing was stored for the effects, so they play at full volume by default.
    EXPECT_EQ(Audio::GetVolume(AudioChannel::Effects), 1.0f);
}

}  // namespace
}  // namespace mw
