/*
 * Adds a car's engine, turbo, boost, wind and one-shot sounds to the general vehicle sounds. SetUp
 * runs the base setup first, since it finds the vehicle that the car is taken from, then appends
 * an update function for each sound that has a usable source. The base class runs those functions
 * each Update, while backfire, start and stop sounds are played from the car's own actions. Engine
 * loops share one pitch and are blended by volume according to engine speed.
 */
#include "vehicle/av/car_sfx.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "vehicle/sim/car_controller.h"

namespace mw {
MW_REGISTER_TYPE(CarSFX);

namespace {

constexpr float kBlowOffTurbo = 0.2f;     // turbo pressure above which a lifted throttle blows off
constexpr float kBlowOffThrottle = 0.2f;  // throttle below which it does
constexpr float kPitchFallRate = 1.0f;    // pitch per second an engine winds down at
constexpr float kFadeInWidth = 0.2f;      // engine-speed share over which a higher loop comes in
constexpr float kFadeOutWidth = 0.3f;     // and a lower one goes out

}  // namespace

bool CarSFX::SetUp() {
    if (!VehicleSFX::SetUp()) return false;
    Car = Vehicle->AsCarController();
    if (!Car) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] CarSFX without CarController in parent"));
        SetEnabled(false);
        return false;
    }
    if (BoostSource) {
        // UpdateBoost is registered only with a usable source, which is why it uses BoostSource
        // without a null check; the turbo and wind updates rely on the same rule.
        if (Car->Engine.EnableBoost && Usable(BoostSource)) UpdateAction.push_back([this] { UpdateBoost(); });
        else BoostSource->Stop();
    }
    if (TurboSource) {
        if (Car->Engine.EnableTurbo && Usable(TurboSource)) UpdateAction.push_back([this] { UpdateTurbo(); });
        else TurboSource->Stop();
    }
    Car->BackFireAction.Add([this] { OnBackFire(); }, this);
    Car->OnStartEngineAction.Add([this](float delay) { StartEngine(delay); }, this);
    Car->OnStopEngineAction.Add([this] { StopEngine(); }, this);
    if (Usable(EngineSourceRef)) SetUpEngineSources();
    if (Usable(SpeedWindSource)) UpdateAction.push_back([this] { UpdateWind(); });
    return true;
}

// One voice per engine clip, low to high: the reference plays its own clip, copies of it the others.
void CarSFX::SetUpEngineSources() {
    AudioSource& reference = *EngineSourceRef;
    std::vector<std::string> clips;
    for (const std::string* clip : {&LowEngineClip, &MediumEngineClip, &HighEngineClip})
        if (!clip->empty()) clips.push_back(*clip);
    // LoopVolume indexes the ranges by loop, so there must be one entry for each clip; a single
    // clip keeps the default of 1.0.
    if (clips.size() == 3) EngineSourcesRanges = {0.3f, 0.6f, 1.0f};
    else if (clips.size() == 2) EngineSourcesRanges = {0.3f, 1.0f};
    bool referenceTaken = false;
    for (size_t i = 0; i < clips.size(); ++i) {
        AudioSource* source = nullptr;
        // Only the first clip equal to the reference's takes it over; the same clip set a second
        // time gets a copy of its own.
        if (clips[i] == reference.clip && !referenceTaken) {
            source = &reference;
            referenceTaken = true;
            // Puts the reference after the copies already made for lower clips.
            reference.transform()->SetAsLastSibling();
        } else {
            GameObject* copy = gameObject()->scene()->CreateObject("", reference.transform()->parent());
            copy->transform()->SetLocalPosition(reference.transform()->localPosition());
            source = CopyOf(reference, clips[i], *copy);
            // CopyOf returns a silent, stopped voice, so volume and playback have to be set here.
            source->volume = reference.volume;
            source->Play();
        }
        source->gameObject()->SetName(Log::Cat("Engine source (", i, ")"));
        EngineSources.emplace_back(source);
    }
    // A single-loop engine keeps its clip on the reference and sets none of the three.
    if (!referenceTaken && !clips.empty()) Object::Destroy(&reference);
    // With the engine off at the start, pitch begins at zero, so UpdateEngineOff has no running
    // sound to wind down.
    if (!Car->EngineIsOn) {
        for (const Ref<AudioSource>& source : EngineSources) source->pitch = 0.0f;
        if (EngineSources.empty() && EngineSourceRef) EngineSourceRef->pitch = 0.0f;
    }
    UpdateAction.push_back([this] { UpdateEngine(); });
}

// Gives 0 at MinRPM and 1 at MaxRPM: with limits of 1000 and 7000, 4000 gives 0.5. Speeds outside
// the limits are clamped.
float CarSFX::EngineSpeedShare() const {
    return Mathf::Clamp01((Car->EngineRPM - Car->MinRPM()) / (Car->MaxRPM() - Car->MinRPM()));
}

void CarSFX::UpdateEngine() {
    if (!Car->EngineIsOn) {
        UpdateEngineOff();
        return;
    }
    float r = EngineSpeedShare();
    float pitch = MinEnginePitch + (MaxEnginePitch - MinEnginePitch) * r;
    if (EngineSources.empty()) {
        if (EngineSourceRef) EngineSourceRef->pitch = pitch;
        return;
    }
    if (EngineSources.size() < 2) return;
    for (size_t i = 0; i < EngineSources.size(); ++i) {
        AudioSource* source = EngineSources[i].get();
        if (!source) continue;
        source->pitch = pitch;
        source->volume = LoopVolume(i, r);
        // Comes after the new volume is set, because that volume decides whether the loop plays;
        // it also restarts loops that UpdateEngineOff stopped.
        StartOrStop(*source);
    }
}

// With three loops and r = 0.5, the low one is 0.2 past its range of 0.3 and has a third of its
// volume left, the medium one is full, and the high one is 0.1 short of 0.6 and at half volume.
// Neighbouring loops therefore overlap instead of switching abruptly.
float CarSFX::LoopVolume(size_t i, float r) const {
    if (i > 0 && r < EngineSourcesRanges[i - 1])
        return Mathf::Clamp01((EngineSourcesRanges[i - 1] - r - kFadeInWidth) / -kFadeInWidth);
    if (r > EngineSourcesRanges[i]) return Mathf::Clamp01((r - EngineSourcesRanges[i] - kFadeOutWidth) / -kFadeOutWidth);
    return 1.0f;
}

void CarSFX::UpdateEngineOff() {
    // Below MinRPM the pitch sinks in proportion: at half of MinRPM and a MinEnginePitch of 0.5
    // the target is 0.25, and at standstill it is 0.
    float target = MinEnginePitch * Mathf::Clamp01(Car->EngineRPM / Car->MinRPM());
    float step = kPitchFallRate * Time::deltaTime();
    if (EngineSources.empty()) {
        if (EngineSourceRef) EngineSourceRef->pitch = Mathf::MoveTowards(EngineSourceRef->pitch, target, step);
        return;
    }
    if (EngineSources.size() < 2) return;
    // Only the lowest loop is heard winding down; the higher ones stop at once, and take the
    // target pitch directly.
    if (EngineSources[0]) EngineSources[0]->pitch = Mathf::MoveTowards(EngineSources[0]->pitch, target, step);
    for (size_t i = 1; i < EngineSources.size(); ++i) {
        if (!EngineSources[i]) continue;
        EngineSources[i]->pitch = target;
        EngineSources[i]->Stop();
    }
}

void CarSFX::UpdateTurbo() {
    float turbo = Mathf::Clamp01(Car->CurrentTurbo);
    TurboSource->volume = turbo * MaxTurboVolume;
    TurboSource->pitch = MinTurboPith + turbo * (MaxTurboPith - MinTurboPith);
    // A gear change counts as a lifted throttle even while the accelerator is held.
    bool lifted = Car->CurrentAcceleration < kBlowOffThrottle || Car->InChangeGear();
    float now = Time::realtimeSinceStartup();
    // The interval runs on real time, so the time scale does not alter it. It also keeps a
    // throttle that stays lifted from setting off the sound every frame.
    if (Car->CurrentTurbo > kBlowOffTurbo && lifted && now - LastBlowOffTime > MinTimeBetweenBlowOffSounds) {
        if (OtherEffectsSource && !TurboBlowOffClip.empty())
            OtherEffectsSource->PlayOneShot(TurboBlowOffClip, MaxBlowOffVolume * Car->CurrentTurbo);
        LastBlowOffTime = now;
    }
}

void CarSFX::UpdateBoost() {
    // Checking isPlaying means Play is called once when the boost begins, not again on each frame
    // of it.
    if (Car->InBoost && !BoostSource->isPlaying()) BoostSource->Play();
    else if (!Car->InBoost && BoostSource->isPlaying()) BoostSource->Stop();
}

void CarSFX::UpdateWind() {
    AudioSource& wind = *SpeedWindSource;
    // Checked every frame, so the wind also falls silent when the vehicle stops being the
    // player's.
    if (!Vehicle->IsPlayerVehicle) {
        if (wind.isPlaying()) wind.Stop();
        return;
    }
    // With the default speeds of 20 and 100, 60 m/s gives t = 0.5, so half volume and a pitch of
    // 0.95. Below the start speed a playing wind is only turned down to zero, not stopped.
    float t = Mathf::InverseLerp(WindSoundStartSpeed, WindSoundMaxSpeed, Vehicle->CurrentSpeed);
    if (t > 0.0f && !wind.isPlaying()) wind.Play();
    wind.volume = t;
    wind.pitch = WindSoundStartPitch + t * (WindSoundMaxPitch - WindSoundStartPitch);
}

void CarSFX::OnBackFire() {
    // An empty list has to leave here, since size() - 1 would wrap round to a huge index.
    if (BackFireClips.empty() || !OtherEffectsSource) return;
    std::uniform_int_distribution<size_t> pick(0, BackFireClips.size() - 1);
    OtherEffectsSource->PlayOneShot(BackFireClips[pick(backFireChoice_)]);
}

// The delay is ignored: the start clip plays as soon as the action fires.
void CarSFX::StartEngine(float /*startDellay*/) {
    if (OtherEffectsSource && !StartEngineClip.empty()) OtherEffectsSource->PlayOneShot(StartEngineClip);
}

void CarSFX::StopEngine() {
    if (OtherEffectsSource && !StopEngineClip.empty()) OtherEffectsSource->PlayOneShot(StopEngineClip);
}

}  // namespace mw
