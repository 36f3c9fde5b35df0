#pragma once
#include <random>
#include <string>
#include <vector>

#include "vehicle/av/vehicle_sfx.h"

namespace mw {

class CarController;

// A car's sounds on top of the vehicle's: engine loops cross-faded by engine speed, turbo whistle
// and blow-off, boost, speed wind, backfire, and engine start and stop.
class CarSFX : public VehicleSFX {
    MW_TYPE(CarSFX)
public:
    Ref<AudioSource> EngineSourceRef;
    std::string StartEngineClip, StopEngineClip;
    std::string LowEngineClip, MediumEngineClip, HighEngineClip;
    float MinEnginePitch = 0.5f;
    float MaxEnginePitch = 1.5f;
    Ref<AudioSource> TurboSource;
    std::string TurboBlowOffClip;
    float MaxBlowOffVolume = 0.5f;
    float MinTimeBetweenBlowOffSounds = 1.0f;  // s, real time
    float MaxTurboVolume = 0.5f;
    float MinTurboPith = 0.5f;
    float MaxTurboPith = 1.5f;
    Ref<AudioSource> BoostSource;
    std::vector<std::string> BackFireClips;
    Ref<AudioSource> SpeedWindSource;
    float WindSoundStartSpeed = 20.0f;  // m/s
    float WindSoundMaxSpeed = 100.0f;   // m/s
    float WindSoundStartPitch = 0.4f;
    float WindSoundMaxPitch = 1.5f;

    CarController* Car = nullptr;
    float LastBlowOffTime = 0.0f;                 // s, real time
    std::vector<float> EngineSourcesRanges{1.0f};  // engine-speed share up to which each loop is full
    std::vector<Ref<AudioSource>> EngineSources;   // lowest clip first

    void StartEngine(float startDellay);
    void StopEngine();
    void OnBackFire();

    template <class R>
    static void Reflect(R& r) {
        VehicleSFX::Reflect(r);
        r.Field("EngineSourceRef", &CarSFX::EngineSourceRef)
            .Field("StartEngineClip", &CarSFX::StartEngineClip)
            .Field("StopEngineClip", &CarSFX::StopEngineClip)
            .Field("LowEngineClip", &CarSFX::LowEngineClip)
            .Field("MediumEngineClip", &CarSFX::MediumEngineClip)
            .Field("HighEngineClip", &CarSFX::HighEngineClip)
            .Field("MinEnginePitch", &CarSFX::MinEnginePitch)
            .Field("MaxEnginePitch", &CarSFX::MaxEnginePitch)
            .Field("TurboSource", &CarSFX::TurboSource)
            .Field("TurboBlowOffClip", &CarSFX::TurboBlowOffClip)
            .Field("MaxBlowOffVolume", &CarSFX::MaxBlowOffVolume)
            .Field("MinTimeBetweenBlowOffSounds", &CarSFX::MinTimeBetweenBlowOffSounds)
            .Field("MaxTurboVolume", &CarSFX::MaxTurboVolume)
            .Field("MinTurboPith", &CarSFX::MinTurboPith)
            .Field("MaxTurboPith", &CarSFX::MaxTurboPith)
            .Field("BoostSource", &CarSFX::BoostSource)
            .Field("BackFireClips", &CarSFX::BackFireClips)
            .Field("SpeedWindSource", &CarSFX::SpeedWindSource)
            .Field("WindSoundStartSpeed", &CarSFX::WindSoundStartSpeed)
            .Field("WindSoundMaxSpeed", &CarSFX::WindSoundMaxSpeed)
            .Field("WindSoundStartPitch", &CarSFX::WindSoundStartPitch)
            .Field("WindSoundMaxPitch", &CarSFX::WindSoundMaxPitch);
    }

protected:
    bool SetUp() override;

private:
    void SetUpEngineSources();
    float EngineSpeedShare() const;
    void UpdateEngine();
    void UpdateEngineOff();
    // Volume of loop i at engine-speed share r: fades in below the previous loop's range, out past its own.
    float LoopVolume(size_t i, float r) const;
    void UpdateTurbo();
    void UpdateBoost();
    void UpdateWind();

    std::minstd_rand backFireChoice_;  // its own sequence: a backfire leaves the game's random numbers alone
};

}  // namespace mw
