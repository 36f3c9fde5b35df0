#pragma once
#include <functional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"
#include "tests/support/sound_counts.h"
#include "tests/vehicle/sim/car_fixture.h"
#include "vehicle/av/car_sfx.h"

namespace mw {

// A running car (the fixture's) with a CarSFX on its child "Sounds", whose children hold the
// reference sources: "EngineSource" (engine_low), "WheelsSource" (wheel_roll), "FrictionSource"
// (scrape) and "OtherEffects"; it stands on asphalt (or hangs 5 m above it, gravity off) where a
// camera 10 m behind sees it.
struct CarSoundFixture : CarFixture {
    AudioSystem& sound = engine.AddSystem<AudioSystem>();
    CarSFX* sfx = nullptr;
    CarController* car = nullptr;

    void SetUp() override {
        GameObject* eye = scene().CreateObject("Camera");
        eye->transform()->SetPosition({0, 2, -10});
        eye->AddComponent<Camera>();
        Ground();
    }

    CarController* MakeSoundCar(const std::function<void(CarSFX&)>& configure = {}, bool airborne = false) {
        car = MakeCar([&](CarController& c) {
            EngineOn(c);
            GameObject* holder = scene().CreateObject("Sounds", c.transform());
            sfx = holder->AddComponent<CarSFX>();
            sfx->EngineSourceRef = Source(holder, "EngineSource", "engine_low");
            sfx->WheelsEffectSourceRef = Source(holder, "WheelsSource", "wheel_roll");
            sfx->FrictionEffectSourceRef = Source(holder, "FrictionSource", "scrape");
            sfx->OtherEffectsSource = Source(holder, "OtherEffects", "");
            if (configure) configure(*sfx);
        }, airborne ? Vector3(0, 5, 0) : Vector3(), airborne);
        engine.Frame();  // set-up
        return car;
    }

    int Played(const std::string& clip) const { return test::PlayedCount(sound, clip); }

    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) engine.Frame();
    }

private:
    AudioSource* Source(GameObject* holder, const std::string& name, const std::string& clip) {
        auto* source = scene().CreateObject(name, holder->transform())->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = !clip.empty();
        return source;
    }
};

}  // namespace mw
