// A mix nobody hears leaves its loops out: they play as far as anyone can tell, and one-shots
// sound and end as in a full mix.
#include "tests/platform/audio/audio_fixture.h"

namespace mw {
namespace {

using test::Peak;

AudioConfig Mixing(bool loops) {
    AudioConfig config;
    config.mixLoops = loops;
    return config;
}

class UnmixedLoopsTest : public AudioTest {
protected:
    UnmixedLoopsTest() : AudioTest(Mixing(false)) {}
};

// The same mix with its loops mixed (true) or left out (false).
class OneShotEndTest : public AudioTest, public ::testing::WithParamInterface<bool> {
protected:
    OneShotEndTest() : AudioTest(Mixing(GetParam())) {}
};

// Frames until a 0.25 s one-shot, started beside a loop, has ended.
int FramesToTheEndOfAOneShot(Engine& engine, AudioSource* loop, AudioSource* once) {
    loop->loop = true;
    loop->Play();
    once->Play();
    int frames = 0;
    while (once->isPlaying() && frames < 120) {
        engine.Frame();
        ++frames;
    }
    return frames;
}

constexpr int kOneShotFrames = 16;  // 0.25 s on 1/60 s frames, seen the frame after its last sample

TEST_P(OneShotEndTest, AOneShotBesideALoopEndsAfterItsLength) {
    EXPECT_EQ(FramesToTheEndOfAOneShot(engine, Source(Sine(220, 1.0)), Source(Sine(440, 0.25))), kOneShotFrames);
}

INSTANTIATE_TEST_SUITE_P(LoopsMixedOrNot, OneShotEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "LoopsMixed" : "LoopsUnmixed");
                         });

TEST_F(UnmixedLoopsTest, ALoopPlaysPausesAndStopsUnheard) {
    AudioSource* loop = Source(Sine(220, 0.5));
    loop->loop = true;
    loop->Play();
    EXPECT_EQ(Peak(Left(1.0)), 0.0f);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(system.PlayingClips(), std::vector<std::string>{"sine"});
    loop->Pause();
    Listen(kFrame);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(system.PlayingClips().empty());
    loop->UnPause();
    Listen(kFrame);
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    Listen(kFrame);
    EXPECT_FALSE(loop->isPlaying());

    AudioSource* once = Source(Sine(440, 0.5));
    once->Play();
    EXPECT_GT(Peak(Left(0.2)), 0.1f) << "one-shots are mixed";
}

}  // namespace
}  // namespace mw
