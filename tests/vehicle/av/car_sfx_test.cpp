/*
 * Checks the car's own sounds: engine loops, start, stop and backfire clips, and what happens when
 * no car is found. Clips are passed to MakeSoundCar, which applies them before the set-up frame,
 * because the engine sources are made from them there. The engine loop tests then write the
 * engine's speed or state straight into the car and call Update by hand, so no simulation step
 * changes it in between.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/vehicle/av/car_sound_fixture.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {
namespace {

using CarSfxTest = CarSoundFixture;

void ThreeLoops(CarSFX& sfx) {
    sfx.LowEngineClip = "engine_low";
    sfx.MediumEngineClip = "engine_mid";
    sfx.HighEngineClip = "engine_high";
}

TEST_F(CarSfxTest, ThreeEngineLoopsCrossFadeByEngineSpeed) {
    MakeSoundCar(ThreeLoops);
    ASSERT_EQ(sfx->EngineSources.size(), 3u);
    EXPECT_EQ(sfx->EngineSources[0].get(), sfx->EngineSourceRef.get()) << "the reference plays its own clip";
    EXPECT_EQ(sfx->EngineSources[0]->gameObject()->name(), "Engine source (0)");
    EXPECT_EQ(sfx->EngineSources[2]->gameObject()->name(), "Engine source (2)");
    EXPECT_EQ(sfx->EngineSources[2]->clip, "engine_high");

    struct Case {
        float share;  // of the engine's speed range
        float low, medium, high, pitch;
    };
    // Pitch is 0.5 plus the share, the same for all three loops, so 0.8 gives 1.3. Volumes overlap
    // in mid-range: at 0.5 the medium loop is full while low is at a third and high at a half. A
    // loop whose volume reaches 0 has to stop, not play on silently.
    for (const Case& c : {Case{0.0f, 1.0f, 0.0f, 0.0f, 0.5f}, Case{0.5f, 1.0f / 3.0f, 1.0f, 0.5f, 1.0f},
                          Case{0.8f, 0.0f, 1.0f / 3.0f, 1.0f, 1.3f}, Case{1.0f, 0.0f, 0.0f, 1.0f, 1.5f}}) {
        car->EngineRPM = car->MinRPM() + c.share * (car->MaxRPM() - car->MinRPM());
        sfx->Update();
        const float expected[] = {c.low, c.medium, c.high};
        for (size_t i = 0; i < 3; ++i) {
            AudioSource& loop = *sfx->EngineSources[i];
            EXPECT_NEAR(loop.volume, expected[i], 1e-5) << "share " << c.share << ", loop " << i;
            EXPECT_EQ(loop.isPlaying(), expected[i] > 0.0f) << "share " << c.share << ", loop " << i;
            EXPECT_NEAR(loop.pitch, c.pitch, 1e-5) << "share " << c.share;
        }
    }
}

TEST_F(CarSfxTest, AStoppedEngineWindsItsLowLoopDownAndSilencesTheOthers) {
    MakeSoundCar(ThreeLoops);
    car->EngineRPM = car->MaxRPM();
    sfx->Update();
    car->EngineIsOn = false;
    car->EngineRPM = 0.0f;
    // The pitch may drop by one step's length per Update, so from 1.5 it reads 1.48, 1.46 and 1.44
    // with the 0.02 s step, although the engine speed is already 0.
    for (int frame = 1; frame <= 3; ++frame) {
        sfx->Update();
        EXPECT_NEAR(sfx->EngineSources[0]->pitch, 1.5f - frame * kStep, 1e-5) << "at most 1 a second";
    }
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(sfx->EngineSources[i]->isPlaying());
        EXPECT_FLOAT_EQ(sfx->EngineSources[i]->pitch, 0.0f);
    }
}

TEST_F(CarSfxTest, ASingleLoopEngineKeepsItsReferenceAndFollowsTheEngineSpeed) {
    MakeSoundCar();
    EXPECT_TRUE(sfx->EngineSources.empty());
    ASSERT_TRUE(sfx->EngineSourceRef) << "a reference whose clip is the only loop stays";
    car->EngineRPM = car->MinRPM() + 0.25f * (car->MaxRPM() - car->MinRPM());
    sfx->Update();
    EXPECT_NEAR(sfx->EngineSourceRef->pitch, 0.75f, 1e-5);
}

TEST_F(CarSfxTest, StartStopAndBackfireEachPlayTheirClipOnce) {
    MakeSoundCar([](CarSFX& s) {
        s.StartEngineClip = "button";
        s.StopEngineClip = "refused";
        s.BackFireClips = {"shot"};
    });
    // The fixture's car is already running, so it is stopped first to give the start something to
    // do. A count of 1 for the start clip also shows that set-up plays none.
    car->StopEngine();
    car->StartEngine();
    car->BackFireAction.Invoke();
    engine.Frame();
    EXPECT_EQ(Played("refused"), 1);
    EXPECT_EQ(Played("button"), 1);
    EXPECT_EQ(Played("shot"), 1);
}

TEST_F(CarSfxTest, WithoutACarTheComponentSaysSoAndTurnsItselfOff) {
    GameObject* trailer = scene().CreateObject("Trailer");
    // Kept inactive until its components are on, so CarSFX is set up with the VehicleController
    // already there and reports the missing CarController, not a missing vehicle.
    trailer->SetActive(false);
    trailer->AddComponent<Rigidbody>();
    trailer->AddComponent<VehicleController>();
    auto* lone = trailer->AddComponent<CarSFX>();
    GameObject* nowhere = scene().CreateObject("Loose");
    auto* loose = nowhere->AddComponent<CarSFX>();
    LogCapture log;
    trailer->SetActive(true);
    engine.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "[Trailer] CarSFX without CarController in parent"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Loose] VehicleSFX without VehicleController in parent"), 1);
    EXPECT_FALSE(lone->enabled());
    EXPECT_FALSE(loose->enabled());
}

}  // namespace
}  // namespace mw
