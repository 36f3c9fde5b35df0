#pragma once
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/ground_type.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/math/layer_mask.h"
#include "platform/math/vector3.h"
#include "platform/physics/collision.h"

namespace mw {

class VehicleController;
class Wheel;

// A vehicle's sounds: wheels rolling and skidding by ground type, scraping while the body rubs along
// something, impacts by what was hit and how hard, suspension knocks and glass shards. Extra voices
// are copies of the reference sources, made once per ground type or scrape clip met.
class VehicleSFX : public Component {
    MW_TYPE(VehicleSFX)
public:
    // Rolling and skid loops of one ground type, with what the wheels on it did this frame.
    struct GroundSound {
        ::mw::GroundType GroundType = GroundType::Default;
        std::string IdleGroundClip;
        std::string SlipGroundClip;
        Ref<AudioSource> Source;
        float Slip = 0.0f;  // largest normalised slip of the wheels on this ground
        int WheelsCount = 0;

        template <class R>
        static void Reflect(R& r) {
            r.Field("GroundType", &GroundSound::GroundType)
                .Field("IdleGroundClip", &GroundSound::IdleGroundClip)
                .Field("SlipGroundClip", &GroundSound::SlipGroundClip);
        }
    };

    struct FrictionSoundData {
        Ref<AudioSource> Source;
        float LastFrictionTime = 0.0f;  // s, game time
    };

    // A clip for impacts (or scrapes) on the masked layers with a strength m, min <= m < max (m/s).
    struct ColissionEvent {
        std::string AudioClip;
        LayerMask CollisionMask = LayerMask::Everything();
        float MinMagnitudeCollision = 0.0f;
        float MaxMagnitudeCollision = std::numeric_limits<float>::infinity();

        template <class R>
        static void Reflect(R& r) {
            r.Field("AudioClip", &ColissionEvent::AudioClip)
                .Field("CollisionMask", &ColissionEvent::CollisionMask)
                .Field("MinMagnitudeCollision", &ColissionEvent::MinMagnitudeCollision)
                .Field("MaxMagnitudeCollision", &ColissionEvent::MaxMagnitudeCollision);
        }
    };

    enum class GlassShardsType { None = 0, Easy = 1, Medium = 2, Hard = 3 };

    float LowSuspensionForce = 0.2f;
    std::string LowSuspensionClip;
    float MediumSuspensionForce = 0.4f;
    std::string MediumSuspensionClip;
    float HighSuspensionForce = 0.6f;
    std::string HighSuspensionClip;
    float MinTimeBetweenSuspensionSounds = 0.2f;  // s, per clip
    Ref<AudioSource> WheelsEffectSourceRef;
    std::vector<GroundSound> GroundSounds;
    float MinTimeBetweenCollisions = 0.1f;  // s
    float DefaultMagnitudeDivider = 20.0f;  // m/s of impact that sounds at full volume
    std::string DefaultCollisionClip;
    std::vector<ColissionEvent> CollisionEvents;
    Ref<AudioSource> FrictionEffectSourceRef;
    float PlayFrictionTime = 0.5f;  // s a scrape sounds on after its last contact
    std::string DefaultFrictionClip;
    std::vector<ColissionEvent> FrictionEvents;
    std::string EasyShardsClip, MediumShardsClip, HardShardsClip;
    Ref<AudioSource> OtherEffectsSource;

    VehicleController* Vehicle = nullptr;
    std::string CurrentFrictionClip;
    std::vector<std::function<void()>> UpdateAction;  // run every frame, in the order added

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void PlayCollisionSound(VehicleController* vehicle, const Collision& collision);
    void PlayCollisionStayAction(VehicleController* vehicle, const Collision& collision);
    void PlayGlassShards(GlassShardsType shardsType, Vector3 position);
    void AddStudioListiner();
    void RemoveStudioListiner();

    const std::map<GroundType, GroundSound>& WheelSounds() const { return wheelSounds_; }
    const std::map<std::string, FrictionSoundData>& FrictionSounds() const { return frictionSounds_; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("LowSuspensionForce", &VehicleSFX::LowSuspensionForce)
            .Field("LowSuspensionClip", &VehicleSFX::LowSuspensionClip)
            .Field("MediumSuspensionForce", &VehicleSFX::MediumSuspensionForce)
            .Field("MediumSuspensionClip", &VehicleSFX::MediumSuspensionClip)
            .Field("HighSuspensionForce", &VehicleSFX::HighSuspensionForce)
            .Field("HighSuspensionClip", &VehicleSFX::HighSuspensionClip)
            .Field("MinTimeBetweenSuspensionSounds", &VehicleSFX::MinTimeBetweenSuspensionSounds)
            .Field("WheelsEffectSourceRef", &VehicleSFX::WheelsEffectSourceRef)
            .Field("GroundSounds", &VehicleSFX::GroundSounds)
            .Field("MinTimeBetweenCollisions", &VehicleSFX::MinTimeBetweenCollisions)
            .Field("DefaultMagnitudeDivider", &VehicleSFX::DefaultMagnitudeDivider)
            .Field("DefaultCollisionClip", &VehicleSFX::DefaultCollisionClip)
            .Field("CollisionEvents", &VehicleSFX::CollisionEvents)
            .Field("FrictionEffectSourceRef", &VehicleSFX::FrictionEffectSourceRef)
            .Field("PlayFrictionTime", &VehicleSFX::PlayFrictionTime)
            .Field("DefaultFrictionClip", &VehicleSFX::DefaultFrictionClip)
            .Field("FrictionEvents", &VehicleSFX::FrictionEvents)
            .Field("EasyShardsClip", &VehicleSFX::EasyShardsClip)
            .Field("MediumShardsClip", &VehicleSFX::MediumShardsClip)
            .Field("HardShardsClip", &VehicleSFX::HardShardsClip)
            .Field("OtherEffectsSource", &VehicleSFX::OtherEffectsSource);
    }

protected:
    // The set-up before the first frame; false when the component gave up (and disabled itself).
    virtual bool SetUp();
    static bool Usable(const Ref<AudioSource>& source);
    // A silent voice is stopped, a sounding one started.
    static void StartOrStop(AudioSource& source);
    // A new source on the object with the reference's settings and the clip, silent and stopped.
    static AudioSource* CopyOf(AudioSource& reference, const std::string& clip, GameObject& onto);

private:
    void SetUpWheelSounds();
    void SetUpFrictionSounds();
    void UpdateWheelSounds();
    GroundSound& WheelSoundOf(GroundType type);
    static void FadeWheelSound(GroundSound& sound, float speedShare);
    void UpdateFrictionSounds();
    void PlayFrictionSound(const Collision& collision, float magnitude);
    void PlaySuspensionSound();
    // The event's clip for a strength on a layer, with the strength of full volume; the default without one.
    std::pair<std::string, float> ClipForCollision(const std::vector<ColissionEvent>& events, int layer,
                                                   float magnitude, const std::string& fallback) const;
    static float ImpactStrength(VehicleController& vehicle, const Collision& collision);
    // The vehicle's speed as a share of the speed at which rolling and scraping are loudest.
    float SpeedShare() const;
    float LevelTime() const;

    std::map<GroundType, GroundSound> wheelSounds_;
    std::map<std::string, FrictionSoundData> frictionSounds_;
    std::map<std::string, float> lastPlaySoundTime_;  // clip -> level time of its last knock
    std::map<GlassShardsType, float> lastShardsTime_;   // kind -> real time of its last shards
    float lastCollisionTime_ = -std::numeric_limits<float>::infinity();
    float levelStartTime_ = 0.0f;
};

}  // namespace mw
