#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/animation_curve.h"
#include "platform/math/color.h"
#include "platform/render/render_serializers.h"

namespace mw {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A number of particles emitted at once, at a time (seconds) of each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;

    template <class R>
    static void Reflect(R& r) {
        r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    }
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // metres per second, in the simulation space
    float age = 0.0f;  // seconds
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
};

// Particles simulated on the CPU from a cone along the object's +z and drawn as
// camera-facing quads. Simulates in Update with the game's delta time.
class ParticleSystem : public Component {
    MW_TYPE(ParticleSystem)
public:
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;  // metres per second
    float startSize = 1.0f;   // metres
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float shapeAngle = 25.0f;  // degrees from the axis of the emission cone
    float shapeRadius = 0.0f;  // metres, radius of the emitting disc
    AnimationCurve sizeOverLifetime;      // multiplier by normalised age; no keys: 1
    std::vector<Color> colorOverLifetime;  // multiplier spread evenly over the life; empty: white
    std::shared_ptr<Material> material;    // tint; null: plain particles

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by deltaSeconds (Update does this every frame).
    void Simulate(float deltaSeconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }

    Vector3 WorldPosition(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("duration", &ParticleSystem::duration)
            .Field("looping", &ParticleSystem::looping)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("gravityModifier", &ParticleSystem::gravityModifier)
            .Field("simulationSpace", &ParticleSystem::simulationSpace)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("rateOverTime", &ParticleSystem::rateOverTime)
            .Field("bursts", &ParticleSystem::bursts)
            .Field("shapeAngle", &ParticleSystem::shapeAngle)
            .Field("shapeRadius", &ParticleSystem::shapeRadius)
            .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
            .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
            .Field("material", &ParticleSystem::material)
            .Method("Play", &ParticleSystem::PlayAll)
            .Method("Stop", &ParticleSystem::StopAll)
            .Method("Clear", &ParticleSystem::ClearAll);
    }

private:
    void PlayAll() { Play(); }
    void StopAll() { Stop(); }
    void ClearAll() { Clear(); }
    void EmitOne();
    void AgeAndMove(float deltaSeconds);
    void EmitForCycle(float deltaSeconds);
    std::vector<ParticleSystem*> WithChildren(bool withChildren);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    double emitDebt_ = 0.0;
};

}  // namespace mw
