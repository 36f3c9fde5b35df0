/*
 * Tests sources and the mixer by ear: sounds are rendered frame by frame and measured for level,
 * frequency and the strength of single tones. The usual course is to start a source, change
 * something, drop one frame with Listen(kFrame) so that the change has taken effect, and measure
 * the frames after it. Sources use different tones, 440 and 660 Hz, where two must be told apart
 * in one recording. The spatial tests place a sine around the listener and compare levels as
 * ratios, so they do not rest on the absolute output level.
 */
#include <cmath>

#include "platform/core/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace mw {
namespace {

using test::Peak;
using test::Rms;

TEST_F(AudioTest, PitchAtOrNearZeroSilencesTheVoiceWhichGoesOnWhenThePitchReturns) {
    // Zero, a positive pitch too small to count, a negative one and a value that is not a number
    // are all to be treated as silence.
    for (float pitch : {0.0f, 0.005f, -1.0f, NAN}) {
        AudioSource* source = Source(Sine(440, 1.0));
        source->loop = true;
        source->Play();
        EXPECT_GT(Rms(Left(0.2)), 0.1) << pitch;
        source->pitch = pitch;
        Listen(kFrame);
        // Exact silence is asked for, which holds only because the frame of the change itself was
        // dropped.
        EXPECT_EQ(Peak(Left(0.5)), 0.0f) << pitch;
        EXPECT_TRUE(source->isPlaying()) << pitch;
        source->pitch = 1.0f;
        Listen(kFrame);
        EXPECT_GT(Rms(Left(0.2)), 0.1) << pitch;
        // The old looping source must be gone before the next pitch is tried, or it would be heard
        // in that measurement.
        Object::Destroy(source->gameObject());
        Listen(kFrame);
    }
}

TEST_F(AudioTest, ASourceStartedAtPitchZeroIsSilentFromItsFirstSample) {
    AudioSource* source = Source(Sine(440, 1.0));
    source->pitch = 0.0f;
    source->Play();
    // No frame is dropped here, so even a short burst at the start would fail.
    EXPECT_EQ(Peak(Left(0.5)), 0.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, PitchScalesTheFrequency) {
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        AudioSource* source = Source(Sine(440, 2.0));
        source->pitch = pitch;
        source->Play();
        Listen(kFrame);
        // The expected tones are 220, 440 and 880 Hz. At double pitch the 2 s clip lasts 1 s,
        // still longer than what is measured.
        EXPECT_NEAR(test::ZeroCrossingFrequency(Left(0.3), kRate), 440.0 * pitch, 2.0) << pitch;
        Object::Destroy(source->gameObject());
    }
}

TEST_F(AudioTest, EachPlayPicksAPitchFactorInTheRandomRange) {
    AudioSource* source = Source(Sine(440, 2.0));
    source->randomPitch = {0.8f, 1.25f};
    double lowest = 1e9, highest = 0;
    for (int i = 0; i < 8; ++i) {
        source->Play();
        Listen(kFrame);
        double hertz = test::ZeroCrossingFrequency(Left(0.2), kRate);
        // The factors 0.8 and 1.25 put the tone between 352 and 550 Hz, with 2 Hz allowed for
        // measuring.
        EXPECT_GE(hertz, 440 * 0.8 - 2);
        EXPECT_LE(hertz, 440 * 1.25 + 2);
        lowest = std::min(lowest, hertz);
        highest = std::max(highest, hertz);
    }
    // A single factor kept for all eight plays would pass the bounds above, so the tones must also
    // differ.
    EXPECT_GT(highest - lowest, 20.0);
}

TEST_F(AudioTest, AClipPlaysOutOnceUnlessItLoops) {
    AudioSource* once = Source(Sine(440, 0.25));
    once->Play();
    EXPECT_TRUE(once->isPlaying());
    std::vector<float> heard = Left(0.5);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_GT(Rms(test::Channel(heard, 0, 0, kRate / 5)), 0.1);
    // The clip ends at 0.25 s; from 0.3 s on nothing at all may be left.
    EXPECT_EQ(Peak(std::vector<float>(heard.begin() + kRate * 3 / 10, heard.end())), 0.0f);

    once->loop = true;
    once->Play();
    EXPECT_GT(Rms(Left(0.2)), 0.1);
    EXPECT_TRUE(once->isPlaying());
    // By the end 0.8 s have been heard of a 0.25 s clip, so it has wrapped round three times.
    EXPECT_GT(Rms(Left(0.6)), 0.1);
    EXPECT_TRUE(once->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    AudioSource* source = Source(Sine(440, 0.5));
    source->Play();
    // The clip is 0.5 s long and 0.3 s of it are used up here. The pause outlasts the whole clip,
    // so a position that kept moving would have reached the end. After it another 0.3 s run, which
    // finishes the clip only if it went on from its place; started afresh, it would still be
    // playing.
    Listen(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(Left(1.0)), 0.0f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Rms(Left(0.1)), 0.1);
    Listen(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, StopDisableAndDestroySilenceTheClipAndTheOneShots) {
    enum class End { Stop, Disable, Deactivate, Destroy };
    for (End end : {End::Stop, End::Disable, End::Deactivate, End::Destroy}) {
        AudioSource* source = Source(Sine(440, 2.0));
        source->Play();
        source->PlayOneShot(Sine(660, 2.0), 0.5f);
        EXPECT_GT(Rms(Left(0.1)), 0.1);
        switch (end) {
            case End::Stop: source->Stop(); break;
            case End::Disable: source->SetEnabled(false); break;
            case End::Deactivate: source->gameObject()->SetActive(false); break;
            case End::Destroy: Object::Destroy(source->gameObject()); break;
        }
        Listen(kFrame);
        EXPECT_EQ(Peak(Left(0.3)), 0.0f) << static_cast<int>(end);
        // Silence alone could come from voices at zero volume, so the mixer must also have let go
        // of both.
        EXPECT_EQ(system.mixer()->activeVoices(), 0);
        if (end != End::Destroy) Object::Destroy(source->gameObject());
    }
}

TEST_F(AudioTest, AOneShotLayersOverTheClipWithoutMakingTheSourcePlay) {
    AudioSource* source = Source(Sine(440, 2.0));
    source->PlayOneShot(Sine(660, 0.5), 0.5f);
    // Asked before Play, while only the one-shot is under way: isPlaying speaks for the source's
    // own clip.
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    std::vector<float> heard = Left(0.3);
    // Both sines have the same amplitude, so the one-shot's volume of 0.5 is the ratio of the two
    // tones.
    EXPECT_NEAR(test::ToneAmplitude(heard, 660, kRate) / test::ToneAmplitude(heard, 440, kRate), 0.5, 0.03);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, SourceAndChannelVolumesScaleTheAmplitude) {
    AudioSource* effect = Source(Sine(440, 5.0));
    AudioSource* music = Source(Sine(660, 5.0));
    music->channel = AudioChannel::Music;
    effect->Play();
    music->Play();
    Listen(kFrame);
    std::vector<float> full = Left(0.3);
    // Measured at full volume as the reference for the ratios below; equal levels show that
    // neither channel starts out quieter.
    const double effectFull = test::ToneAmplitude(full, 440, kRate), musicFull = test::ToneAmplitude(full, 660, kRate);
    EXPECT_NEAR(effectFull, musicFull, effectFull * 0.01);

    effect->volume = 0.5f;
    system.SetVolume(AudioChannel::Music, 0.25f);
    Listen(kFrame);
    std::vector<float> scaled = Left(0.3);
    EXPECT_NEAR(test::ToneAmplitude(scaled, 440, kRate) / effectFull, 0.5, 0.01);
    EXPECT_NEAR(test::ToneAmplitude(scaled, 660, kRate) / musicFull, 0.25, 0.01);

    system.SetVolume(AudioChannel::Effects, 0.0f);
    system.SetVolume(AudioChannel::Music, 0.0f);
    Listen(kFrame);
    EXPECT_EQ(Peak(Left(0.2)), 0.0f);
    // Turning a channel down to zero does not end its sources.
    EXPECT_TRUE(effect->isPlaying());
}

// Amplitudes of the left and right channel of a 3D sine at the position.
struct Heard {
    double left, right;
};

class SpatialTest : public AudioTest {
protected:
    // Plays a fresh source for each call and destroys it before returning, with a frame to let it
    // fade from the output, so calls never overlap.
    Heard At(Vector3 position, float blend = 1.0f) {
        AudioSource* source = Source(Sine(440, 2.0), position);
        source->spatialBlend = blend;
        source->minDistance = 2.0f;
        source->maxDistance = 20.0f;
        source->Play();
        Listen(kFrame);
        std::vector<float> heard = Listen(0.2);
        Object::Destroy(source->gameObject());
        Listen(kFrame);
        return {test::ToneAmplitude(test::Channel(heard, 0), 440, kRate),
                test::ToneAmplitude(test::Channel(heard, 1), 440, kRate)};
    }
};

TEST_F(SpatialTest, A3DSourceFallsOffAsMinDistanceOverDistanceBetweenItsDistances) {
    // At the minimum distance the gain is 1, which makes this the full level. The scene has no
    // listener, and the distances below are taken from the origin.
    const double near = At({0, 0, 2}).left;
    struct Case {
        Vector3 position;
        double ratio;
    };
    // The position (0, 6, 8) is 10 m away, giving 2 / 10 = 0.2. Beyond 20 m the gain stays at 2 /
    // 20 = 0.1, so 40 m and 400 m are equally loud. Every x is 0, which keeps the pan centred and
    // lets the left channel stand for both.
    for (const Case& c : {Case{{0, 0, 1}, 1.0}, Case{{0, 0, 4}, 0.5}, Case{{0, 0, 8}, 0.25}, Case{{0, 6, 8}, 0.2},
                          Case{{0, 0, 40}, 0.1}, Case{{0, 0, 400}, 0.1}})
        EXPECT_NEAR(At(c.position).left / near, c.ratio, 0.01) << c.position.z;
}

TEST_F(SpatialTest, ThePanFollowsTheListenerAndTheBlendMixes2DWith3D) {
    GameObject* ears = scene.CreateObject("Ears");
    ears->AddComponent<AudioListener>();
    const double centre = At({0, 0, 2}).left;

    Heard right = At({4, 0, 0});
    EXPECT_GT(right.right, 2.0 * right.left);
    // After half a turn the same position lies on the listener's left.
    ears->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    Heard turned = At({4, 0, 0});
    EXPECT_GT(turned.left, 2.0 * turned.right);

    // With no spatial blend neither the 40 m nor the side matters, so both channels match the
    // centred sound.
    Heard flat = At({40, 0, 0}, 0.0f);
    EXPECT_NEAR(flat.left, centre, centre * 0.01);
    EXPECT_NEAR(flat.right, flat.left, centre * 0.01);
    // Half of 1 plus half of 0.1 gives 0.55.
    Heard half = At({0, 0, 40}, 0.5f);  // halfway between full volume and a tenth
    EXPECT_NEAR(half.left / centre, 0.55, 0.01);
}

TEST_F(SpatialTest, TheListenerEnabledLastHears) {
    GameObject* camera = scene.CreateObject("Camera");
    camera->AddComponent<AudioListener>();
    GameObject* car = scene.CreateObject("Car");
    car->transform()->SetPosition({0, 0, -18});
    AudioListener* carEars = car->AddComponent<AudioListener>();
    const double twoMetresAhead = At({0, 0, -16}).left;
    // The source is 2 m from the camera but 20 m from the car, so a tenth of the level shows that
    // the car's listener, added last, is the one in use.
    EXPECT_NEAR(At({0, 0, 2}).left / twoMetresAhead, 0.1, 0.01);
    carEars->SetEnabled(false);
    // With the car's listener off the camera's takes over again, and the same source is back
    // within its minimum distance.
    EXPECT_NEAR(At({0, 0, 2}).left, twoMetresAhead, twoMetresAhead * 0.01);
}

TEST(SpatialGain, IsOneWithinMinDistanceAndFallsNoFurtherThanMaxDistance) {
    struct Case {
        float distance, minDistance, maxDistance, gain;
    };
    // Past the maximum the distance is held there, so 1000 m counts as 500 and gives 1 / 500 =
    // 0.002. A minimum above the maximum still gives 1 at 5 m, and a zero minimum gives 0.01 at 1
    // m instead of silence. A distance that is not a number is treated as the farthest, 1 / 10,
    // and bounds that are not numbers leave the gain at 1.
    const Case cases[] = {
        {0.0f, 1.0f, 500.0f, 1.0f},   {2.0f, 1.0f, 500.0f, 0.5f},  {1000.0f, 1.0f, 500.0f, 0.002f},
        {5.0f, 10.0f, 5.0f, 1.0f},    {1.0f, 0.0f, 500.0f, 0.01f}, {NAN, 1.0f, 10.0f, 0.1f},
        {3.0f, NAN, NAN, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixer::SpatialGain(c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6)
            << c.distance << " " << c.minDistance << " " << c.maxDistance;
}

}  // namespace
}  // namespace mw
