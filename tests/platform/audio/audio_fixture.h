/*
 * Gives audio tests an engine, an empty scene and an audio system, with helpers that make sine
 * clips, place sources and collect what is rendered. A test creates a source, starts it itself and
 * then calls Listen or Left, which step the engine and return the sound of just those frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tests/support/sound_analysis.h"

namespace mw {

// An engine with an empty scene whose sound is rendered on the engine clock (1/60 s frames).
class AudioTest : public ::testing::Test {
protected:
    // Clips are made and results analysed at this one rate, so measured frequencies hold only if
    // the system renders at it too.
    static constexpr int kRate = 44100;
    static constexpr double kFrame = 1.0 / 60.0;

    explicit AudioTest(AudioConfig config = {}) : system(engine.AddSystem<AudioSystem>(std::move(config))) {}

    // Members are initialised in the order they are declared: the engine first, then the scene and
    // the system that come from it.
    Engine engine{EngineConfig{kFrame, false, 0, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Audio");
    AudioSystem& system;

    static std::shared_ptr<AudioClip> Sine(double hertz, double seconds, float amplitude = 0.5f) {
        std::vector<float> samples(static_cast<size_t>(seconds * kRate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hertz * i / kRate));
        return AudioClip::FromSamples(std::move(samples), kRate, "sine");
    }

    AudioSource* Source(std::shared_ptr<AudioClip> clip, Vector3 position = {}) {
        GameObject* object = scene.CreateObject("Source");
        object->transform()->SetPosition(position);
        AudioSource* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }

    // Runs frames for about `seconds` and returns what they rendered, interleaved stereo.
    std::vector<float> Listen(double seconds) {
        std::vector<float> heard;
        // Rounds to whole frames: 0.3 s is 18 frames, and kFrame is exactly one.
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            engine.Frame();
            // Copied after every frame, since the system offers only its latest block.
            heard.insert(heard.end(), system.lastBlock().begin(), system.lastBlock().end());
        }
        return heard;
    }

    std::vector<float> Left(double seconds) { return test::Channel(Listen(seconds), 0); }
};

}  // namespace mw
