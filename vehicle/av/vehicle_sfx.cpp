/*
 * Turns a vehicle's wheel slip, contacts, impacts and suspension movement into sounds. SetUp hooks
 * into the vehicle's collision actions and fills UpdateAction, which Update runs in order. Lasting
 * sounds have one voice per ground type or per friction clip, made on first use as a copy of a
 * reference source, then faded every frame. Short sounds are played as one-shots, each limited by
 * a minimum time between plays. Speed shapes the lasting sounds through a shared 0 to 1 value.
 */
#include "vehicle/av/vehicle_sfx.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "vehicle/av/sound_helper.h"
#include "vehicle/sim/vehicle_controller.h"
#include "vehicle/sim/wheel.h"

namespace mw {
MW_REGISTER_TYPE(VehicleSFX);

namespace {

constexpr float kFullSoundSpeed = 30.0f;  // m/s at which rolling and scraping are at full volume
constexpr float kSkidSlip = 0.9f;         // normalised slip from which a wheel skids
constexpr float kWheelFadeRate = 10.0f;   // 1/s
constexpr float kMinSoundSpeed = 1.0f;    // m/s below which nothing scrapes
constexpr float kScrapeSpeedGap = 5.0f;   // m/s between two bodies that rub
constexpr float kMaxImpactDivider = 40.0f;  // m/s: the most an impact needs for full volume
constexpr float kQuietStart = 0.5f;       // s of level time without suspension knocks
constexpr float kShardsInterval = 0.5f;   // s of real time between two shard sounds of a kind

GroundType GroundOf(const Wheel& wheel) {
    return wheel.CurrentGroundConfig() ? wheel.CurrentGroundConfig()->GroundType : GroundType::Default;
}

}  // namespace

void VehicleSFX::Start() {
    // LevelTime counts from here, so this has to be set before the suspension's quiet start is
    // measured.
    levelStartTime_ = Time::time();
    SetUp();
}

bool VehicleSFX::SetUp() {
    Vehicle = GetComponentInParent<VehicleController>(true);
    if (!Vehicle) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] VehicleSFX without VehicleController in parent"));
        SetEnabled(false);
        // A subclass must stop its own setup on false, because Vehicle is null then.
        return false;
    }
    // Impacts are listened for only if there is a source to play them on at setup.
    if (Usable(OtherEffectsSource))
        Vehicle->CollisionAction.Add([this](VehicleController* v, const Collision& c) { PlayCollisionSound(v, c); },
                                     this);
    if (Usable(WheelsEffectSourceRef)) SetUpWheelSounds();
    if (Usable(FrictionEffectSourceRef)) SetUpFrictionSounds();
    return true;
}

// A source on an inactive object counts as missing. SetUp asks this once, so activating the object
// later does not add its sound.
bool VehicleSFX::Usable(const Ref<AudioSource>& source) { return source && source->gameObject()->activeInHierarchy(); }

// A voice at almost zero volume is stopped instead of playing on unheard, and is started again
// once its volume rises. Callers set the volume first.
void VehicleSFX::StartOrStop(AudioSource& source) {
    if (Mathf::Approximately(source.volume, 0.0f)) {
        if (source.isPlaying()) source.Stop();
    } else if (!source.isPlaying()) {
        source.Play();
    }
}

AudioSource* VehicleSFX::CopyOf(AudioSource& reference, const std::string& clip, GameObject& onto) {
    auto* copy = onto.AddComponent<AudioSource>();
    copy->clip = clip;
    // The copy starts silent whatever the reference's volume is; the caller raises it.
    copy->volume = 0.0f;
    copy->pitch = reference.pitch;
    copy->loop = reference.loop;
    copy->playOnAwake = reference.playOnAwake;
    copy->spatialBlend = reference.spatialBlend;
    copy->minDistance = reference.minDistance;
    copy->maxDistance = reference.maxDistance;
    copy->channel = reference.channel;
    // Stopped last, so that a copied playOnAwake does not leave the new voice playing.
    copy->Stop();
    return copy;
}

void VehicleSFX::SetUpWheelSounds() {
    AudioSource& reference = *WheelsEffectSourceRef;
    reference.volume = 0.0f;
    if (reference.clip.empty()) {
        reference.Stop();
    } else {
        // If the reference already carries some ground's idle clip, it becomes the voice of that
        // ground type and no copy is needed for it. Otherwise it serves only as the pattern for
        // WheelSoundOf.
        auto match = std::find_if(GroundSounds.begin(), GroundSounds.end(),
                                  [&](const GroundSound& sound) { return sound.IdleGroundClip == reference.clip; });
        if (match != GroundSounds.end()) {
            // The entry is a copy, so setting its Source leaves the GroundSounds list as it was.
            GroundSound& entry = wheelSounds_[match->GroundType] = *match;
            entry.Source = &reference;
        }
    }
    UpdateAction.push_back([this] { UpdateWheelSounds(); });
}

void VehicleSFX::SetUpFrictionSounds() {
    AudioSource& reference = *FrictionEffectSourceRef;
    // Voices are keyed by clip, so a scrape that picks the reference's own clip uses the reference
    // itself.
    frictionSounds_[reference.clip] = FrictionSoundData{&reference, Time::time()};
    reference.Stop();
    UpdateAction.push_back([this] { UpdateFrictionSounds(); });
    Vehicle->CollisionStayAction.Add(
        [this](VehicleController* v, const Collision& c) { PlayCollisionStayAction(v, c); }, this);
}

void VehicleSFX::Update() {
    // Functions run in the order they were added, so those added by the base setup come before a
    // subclass's.
    for (const auto& update : UpdateAction) update();
}

void VehicleSFX::FixedUpdate() { PlaySuspensionSound(); }

void VehicleSFX::OnDestroy() {
    for (auto& [type, sound] : wheelSounds_)
        if (sound.Source) sound.Source->Stop();
    for (auto& [clip, sound] : frictionSounds_)
        if (sound.Source) sound.Source->Stop();
}

// ---- wheels ----

void VehicleSFX::UpdateWheelSounds() {
    for (const Ref<Wheel>& wheel : Vehicle->Wheels) {
        if (!wheel || wheel->IsDead()) continue;
        GroundType type = GroundOf(*wheel);
        // WheelSoundOf falls back to the list's first entry, so it must not be reached with an
        // empty list and a type that has no voice yet.
        if (!wheelSounds_.count(type) && GroundSounds.empty()) continue;  // no entry to sound it with
        GroundSound& sound = WheelSoundOf(type);
        sound.WheelsCount += 1;
        // The strongest slip among the wheels on this ground decides, so one skidding wheel is
        // enough for the skid sound.
        sound.Slip = std::max(sound.Slip, wheel->SlipNormalized);
    }
    float speedShare = SpeedShare();
    // Goes through every voice, including grounds no wheel touches now, so that those fade out.
    for (auto& [type, sound] : wheelSounds_) FadeWheelSound(sound, speedShare);
}

// The sound of a ground type, made on the first wheel that meets it: the list's entry of that type,
// else its first entry, on a new voice beside the reference source.
VehicleSFX::GroundSound& VehicleSFX::WheelSoundOf(GroundType type) {
    auto found = wheelSounds_.find(type);
    if (found != wheelSounds_.end()) return found->second;
    auto entry = std::find_if(GroundSounds.begin(), GroundSounds.end(),
                              [type](const GroundSound& sound) { return sound.GroundType == type; });
    // The fallback copies the first entry's clips but is filed under the type asked for, so two
    // unlisted ground types get a voice each.
    GroundSound& sound = wheelSounds_[type] = entry != GroundSounds.end() ? *entry : GroundSounds.front();
    sound.Source = CopyOf(*WheelsEffectSourceRef, sound.IdleGroundClip, *WheelsEffectSourceRef->gameObject());
    return sound;
}

void VehicleSFX::FadeWheelSound(GroundSound& sound, float speedShare) {
    if (!sound.Source) return;
    AudioSource& source = *sound.Source;
    bool skids = sound.Slip >= kSkidSlip;
    const std::string& clip = skids ? sound.SlipGroundClip : sound.IdleGroundClip;
    // A skid's volume comes from slip, not speed: 0.9, where skidding begins, gives 0.4, and 1.5
    // or more gives full volume.
    float target = skids ? Mathf::Clamp01(sound.Slip - 0.5f) : speedShare;
    // The voice changes clip while keeping its current volume, and a playing one is started again
    // on the new clip. With no clip for this state the old one stays on and fades out by the rule
    // below.
    if (!clip.empty() && clip != source.clip) {
        bool playing = source.isPlaying();
        source.clip = clip;
        if (playing) source.Play();
    }
    if (speedShare == 0.0f || sound.WheelsCount == 0 || clip.empty()) target = 0.0f;
    // Closes a share of the gap each frame: at 0.02 s it is a fifth. The clamp keeps frames longer
    // than 0.1 s from overshooting the target.
    source.volume += (target - source.volume) * Mathf::Clamp01(kWheelFadeRate * Time::deltaTime());
    // Pitch follows the faded volume, not speed: 0.7 when silent, 0.9 at a volume of 0.4, 1.2 at
    // full.
    source.pitch = Mathf::Lerp(0.7f, 1.2f, source.volume);
    // UpdateWheelSounds gathers slip and wheel count anew each frame, so both must be cleared once
    // used.
    sound.Slip = 0.0f;
    sound.WheelsCount = 0;
    StartOrStop(source);
}

// ---- scraping ----

void VehicleSFX::PlayCollisionStayAction(VehicleController* /*vehicle*/, const Collision& collision) {
    if (Vehicle->CurrentSpeed < kMinSoundSpeed) return;
    // Two bodies moving together at nearly the same velocity touch without scraping. Squared
    // lengths are compared to spare a root: the limit is 25. Contacts without a rigidbody skip
    // this test.
    if (collision.rigidbody && (collision.rigidbody->velocity() - Vehicle->GetVelocity()).sqrMagnitude() <=
                                   kScrapeSpeedGap * kScrapeSpeedGap)
        return;
    PlayFrictionSound(collision, collision.relativeVelocity.magnitude());
}

void VehicleSFX::PlayFrictionSound(const Collision& collision, float magnitude) {
    int layer = collision.gameObject ? collision.gameObject->layer() : 0;
    // Only the clip is used; scrape volume comes from speed in UpdateFrictionSounds, not from the
    // divider.
    CurrentFrictionClip = ClipForCollision(FrictionEvents, layer, magnitude, DefaultFrictionClip).first;
    if (CurrentFrictionClip.empty()) return;
    auto found = frictionSounds_.find(CurrentFrictionClip);
    if (found == frictionSounds_.end()) {
        if (!FrictionEffectSourceRef) return;
        AudioSource* source = CopyOf(*FrictionEffectSourceRef, CurrentFrictionClip, *FrictionEffectSourceRef->gameObject());
        found = frictionSounds_.emplace(CurrentFrictionClip, FrictionSoundData{source, Time::time()}).first;
    }
    FrictionSoundData& sound = found->second;
    if (!sound.Source) return;
    // A new voice has zero volume here; UpdateFrictionSounds gives it its volume and pitch on its
    // next run.
    if (!sound.Source->isPlaying()) sound.Source->Play();
    // Each further contact renews this time, which holds off the fade.
    sound.LastFrictionTime = Time::time();
}

void VehicleSFX::UpdateFrictionSounds() {
    float speedShare = SpeedShare();
    for (auto& [clip, sound] : frictionSounds_) {
        if (!sound.Source || !sound.Source->isPlaying()) continue;
        float since = Time::time() - sound.LastFrictionTime;
        // Past this test the elapsed share cannot exceed 1, so the volume below does not go
        // negative.
        if (since > PlayFrictionTime) {
            sound.Source->pitch = 0.0f;
            sound.Source->volume = 0.0f;
            sound.Source->Stop();
            continue;
        }
        sound.Source->pitch = Mathf::Lerp(0.4f, 1.2f, speedShare);
        // Fades in a straight line after the last contact: at 15 m/s with a quarter of
        // PlayFrictionTime gone, the volume is 0.5 * 0.75 = 0.375.
        sound.Source->volume = speedShare * (1.0f - since / PlayFrictionTime);
    }
}

// ---- impacts ----

void VehicleSFX::PlayCollisionSound(VehicleController* /*vehicle*/, const Collision& collision) {
    if (!Vehicle->VehicleIsVisible()) return;
    if (Time::time() - lastCollisionTime_ < MinTimeBetweenCollisions) return;
    // Stamped before a clip is chosen, so an impact that ends up without a sound also uses up the
    // interval.
    lastCollisionTime_ = Time::time();
    float magnitude = ImpactStrength(*Vehicle, collision);
    int layer = collision.gameObject ? collision.gameObject->layer() : 0;
    auto [clip, divider] = ClipForCollision(CollisionEvents, layer, magnitude, DefaultCollisionClip);
    if (clip.empty() || !OtherEffectsSource) return;
    // An event's upper bound doubles as the strength for full volume, capped at 40: with a bound
    // of 60, an impact of 20 plays at 0.5. A divider of zero or less plays at full volume instead
    // of dividing by it.
    float fullAt = Mathf::Clamp(divider, 0.0f, kMaxImpactDivider);
    OtherEffectsSource->PlayOneShot(clip, fullAt > 0.0f ? Mathf::Clamp01(magnitude / fullAt) : 1.0f);
}

float VehicleSFX::ImpactStrength(VehicleController& vehicle, const Collision& collision) {
    if (collision.rigidbody) return (collision.rigidbody->velocity() - vehicle.GetVelocity()).magnitude();
    return collision.relativeVelocity.magnitude();
}

// The first event matching both layer and strength wins, so the list's order matters where ranges
// overlap. The lower bound is included and the upper is not: a strength of 10 falls in 10 to 20,
// not in 5 to 10.
std::pair<std::string, float> VehicleSFX::ClipForCollision(const std::vector<ColissionEvent>& events, int layer,
                                                           float magnitude, const std::string& fallback) const {
    for (const ColissionEvent& event : events) {
        if (!event.CollisionMask.Contains(layer)) continue;
        if (magnitude < event.MinMagnitudeCollision || magnitude >= event.MaxMagnitudeCollision) continue;
        // An event without an upper limit has no finite bound to scale by, so it takes the default
        // divider.
        bool open = std::isinf(event.MaxMagnitudeCollision);
        return {event.AudioClip, open ? DefaultMagnitudeDivider : event.MaxMagnitudeCollision};
    }
    return {fallback, DefaultMagnitudeDivider};
}

// ---- suspension and glass ----

void VehicleSFX::PlaySuspensionSound() {
    if (LevelTime() < kQuietStart || !OtherEffectsSource) return;
    if (LowSuspensionClip.empty() && MediumSuspensionClip.empty() && HighSuspensionClip.empty()) return;
    // Only the living wheel with the largest SuspensionPosDiff is heard, so one call plays one
    // knock at most.
    const Wheel* hardest = nullptr;
    for (const Ref<Wheel>& wheel : Vehicle->Wheels)
        if (wheel && !wheel->IsDead() && (!hardest || wheel->SuspensionPosDiff > hardest->SuspensionPosDiff))
            hardest = wheel.get();
    if (!hardest || !hardest->wheelCollider) return;
    // A difference of 0.1 on a suspension distance of 0.2 gives a knock of 0.2, played below at
    // 0.6; from a knock of 0.6 the volume is full.
    float knock = hardest->SuspensionPosDiff * hardest->wheelCollider->suspensionDistance * 10.0f;
    const std::string* clip = nullptr;
    // Tested from hardest to softest, and a level without a clip falls through: a hard knock with
    // no high clip plays the medium one.
    if (knock >= HighSuspensionForce && !HighSuspensionClip.empty()) clip = &HighSuspensionClip;
    else if (knock >= MediumSuspensionForce && !MediumSuspensionClip.empty()) clip = &MediumSuspensionClip;
    else if (knock >= LowSuspensionForce && !LowSuspensionClip.empty()) clip = &LowSuspensionClip;
    if (!clip) return;
    auto last = lastPlaySoundTime_.find(*clip);
    // The interval is kept per clip, so a harder knock can sound right after a softer one with a
    // different clip. A clip not played before has no entry and is not held back.
    if (last != lastPlaySoundTime_.end() && LevelTime() - last->second < MinTimeBetweenSuspensionSounds) return;
    OtherEffectsSource->PlayOneShot(*clip, Mathf::Clamp01(knock + 0.4f));
    lastPlaySoundTime_[*clip] = LevelTime();
}

void VehicleSFX::PlayGlassShards(GlassShardsType shardsType, Vector3 position) {
    const std::string* clip = shardsType == GlassShardsType::Hard     ? &HardShardsClip
                              : shardsType == GlassShardsType::Medium ? &MediumShardsClip
                              : shardsType == GlassShardsType::Easy   ? &EasyShardsClip
                                                                      : nullptr;
    if (!clip || clip->empty()) return;
    float now = Time::realtimeSinceStartup();
    auto last = lastShardsTime_.find(shardsType);
    // Each kind of shard has its own interval, so hard and easy shards can sound together.
    if (last != lastShardsTime_.end() && now - last->second <= kShardsInterval) return;
    Audio::PlayOneShot(*clip, position);
    lastShardsTime_[shardsType] = now;
}

// 15 m/s gives 0.5; anything from 30 m/s up gives 1.
float VehicleSFX::SpeedShare() const { return Mathf::Clamp01(Vehicle->CurrentSpeed / kFullSoundSpeed); }

float VehicleSFX::LevelTime() const { return Time::time() - levelStartTime_; }

void VehicleSFX::AddStudioListiner() {
    if (!Vehicle) return;
    SoundHelper::TryAddAudioListiner(*Vehicle->gameObject());
    // The helper leaves an existing listener as it is, so one that was disabled has to be switched
    // on here.
    if (auto* listener = Vehicle->gameObject()->GetComponent<AudioListener>()) listener->SetEnabled(true);
}

void VehicleSFX::RemoveStudioListiner() {
    if (!Vehicle) return;
    // Removes whichever listener the lookup finds, including one that was there before
    // AddStudioListiner was called.
    if (auto* listener = Vehicle->gameObject()->GetComponent<AudioListener>()) Object::Destroy(listener);
}

}  // namespace mw
