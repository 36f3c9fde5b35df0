/*
 * Checks, on sound the fixture renders, which plays are heard, counted, warned of or refused. A
 * test starts clips through Audio, a source or the system, renders some time with Left or Listen,
 * and reads back the peak or the strength of one tone. The system's counts, keyed by clip name,
 * and its mixer's active voices show what the samples alone cannot. The last two tests do without
 * the fixture and check the clip factories and the system's constructor directly.
 */
#include <filesystem>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace mw {
namespace {

TEST_F(AudioTest, AOneShotByNamePlaysTheAssetAndIsCounted) {
    std::shared_ptr<AudioClip> button = AudioClip::Load("button");
    ASSERT_TRUE(button);
    EXPECT_GT(button->length(), 0.02f);
    EXPECT_EQ(AudioClip::Load("button"), button);
    Audio::PlayOneShot("button");
    Audio::PlayOneShot("button", Vector3(0, 0, 5), 0.5f);
    EXPECT_GT(test::Peak(Left(0.1)), 0.01f);
    EXPECT_EQ(system.playedCounts().at("button"), 2);
}

TEST_F(AudioTest, AMissingOrBadlyNamedClipIsWarnedOfOnceAndSkipped) {
    LogCapture log;
    // Six failed calls, three for each name, must leave one warning a name and no entry in the
    // counts.
    for (int i = 0; i < 3; ++i) {
        Audio::PlayOneShot("no_such_sound");
        Audio::PlayOneShot("../scenes/Level");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "no_such_sound"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'../scenes/Level' is not a clip name"), 1);
    EXPECT_EQ(test::Peak(Left(0.1)), 0.0f);
    EXPECT_TRUE(system.playedCounts().empty());
}

TEST_F(AudioTest, ASourceNamesItsClipAndFindsItWhenTheNameChanges) {
    GameObject* object = scene.CreateObject("Named");
    AudioSource* source = object->AddComponent<AudioSource>();
    source->clip = "coin";
    ASSERT_TRUE(source->audioClip());
    EXPECT_EQ(source->audioClip()->name(), "coin");
    source->clip = "hit";
    // Nothing asks for the clip between the renaming and Play, so Play itself has to notice the
    // new name; "coin" was looked up but not played and gets no count.
    source->Play();
    EXPECT_EQ(source->audioClip()->name(), "hit");
    EXPECT_EQ(system.playedCounts().at("hit"), 1);
    EXPECT_EQ(system.playedCounts().count("coin"), 0u);
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    GameObject* object = scene.CreateObject("Music");
    // The object is inactive before the source is added, so the clip and playOnAwake are in place
    // when the source is first enabled.
    object->SetActive(false);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->SetClip(Sine(220, 5.0));
    source->playOnAwake = true;
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(system.playedCounts().at("sine"), 2);
}

TEST_F(AudioTest, AFreeOneShotOutlivesTheSceneAndASourceEndsWithIt) {
    AudioSource* source = Source(Sine(440, 3.0));
    source->Play();
    // Played on the system itself, this tone has no source that could end with the scene; 440 and
    // 660 Hz keep the two apart in one mix.
    system.Play(Sine(660, 3.0), VoiceSettings{}, 0);
    Listen(kFrame);
    engine.ResetScene("Next");
    std::vector<float> heard = Left(0.3);
    EXPECT_LT(test::ToneAmplitude(heard, 440, kRate), 1e-4);
    EXPECT_GT(test::ToneAmplitude(heard, 660, kRate), 0.1);
}

TEST_F(AudioTest, PastTheVoiceLimitTheOldestOneShotGivesWayAndLoopsAreRefused) {
    AudioSource* source = Source(Sine(440, 3.0));
    for (int i = 0; i < AudioMixer::kMaxVoices + 40; ++i) source->PlayOneShot(source->audioClip());
    EXPECT_EQ(system.mixer()->activeVoices(), AudioMixer::kMaxVoices);
    source->Stop();

    LogCapture log;
    std::vector<AudioSource*> loops;
    // Three loops more than there are voices: the last one must find no place, and all the
    // refusals share one warning.
    for (int i = 0; i < AudioMixer::kMaxVoices + 3; ++i) {
        loops.push_back(Source(Sine(440, 0.1)));
        loops.back()->loop = true;
        loops.back()->Play();
    }
    EXPECT_EQ(system.mixer()->activeVoices(), AudioMixer::kMaxVoices);
    EXPECT_FALSE(loops.back()->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "every voice is taken"), 1);
    Listen(kFrame);
}

TEST(AudioClip, SamplesMakeAClipOfTheirLengthAndBadRatesAreRefused) {
    auto clip = AudioClip::FromSamples(std::vector<float>(22050), 44100, "half");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->channels(), 1);
    // 44101 values over 2 channels make 22050 whole frames; the odd value left over is not
    // counted.
    auto stereo = AudioClip::FromInterleaved(std::vector<float>(44101), 2, 22050, "odd");
    EXPECT_EQ(stereo->samples(), 22050);
    EXPECT_THROW(AudioClip::FromSamples({0.0f}, 0, "zero"), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromInterleaved({0.0f}, 3, 44100, "three"), std::invalid_argument);
}

TEST(AudioSystem, AnOutFileThatCannotBeWrittenIsRefusedByName) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    AudioConfig config;
    config.outFile = "/nonexistent-folder/out.wav";
    try {
        AudioSystem system(config);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/out.wav"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace mw
