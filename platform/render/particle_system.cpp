/*
 * Simulates particles on the CPU and answers where each one is, how large and what colour. Each
 * Update runs Simulate, which ages, moves and removes the existing particles before it emits new
 * ones for the elapsed part of the cycle. playing_ and emitting_ are separate because a system
 * that has finished emitting still plays until its last particle dies. Particles are stored in the
 * simulation space, so drawing code needs WorldPosition rather than the raw position.
 */
#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/render/render_world.h"

namespace mw {

MW_REGISTER_TYPE(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;  // m/s^2
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : WithChildren(withChildren)) {
        // Only a stopped system starts its cycle afresh; calling Play on a running one keeps its
        // cycle position and emission debt.
        if (!system->playing_) {
            system->cycleTime_ = 0.0f;
            system->emitDebt_ = 0.0;
        }
        system->playing_ = true;
        system->emitting_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* system : WithChildren(withChildren)) {
        system->playing_ = false;
        system->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : WithChildren(withChildren)) system->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not queued; EmitForCycle still subtracts it from the
    // debt, so no backlog bursts out later.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
    // The clamp stays below 90 degrees, where the tangent has no finite value. The square root
    // spreads directions evenly over the cone's cross-section instead of crowding them at the
    // axis.
    float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad) * std::sqrt(Random::value());
    Vector3 direction = Vector3(std::cos(angle) * spread, std::sin(angle) * spread, 1.0f).normalized();
    // Area grows with the square of the radius, so half of the particles must land beyond about
    // 0.71 of it. Sharing angle with the direction makes particles fan outwards from the disc.
    float radius = shapeRadius * std::sqrt(Random::value());
    Vector3 offset(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);

    Particle p;
    // The floor keeps age / lifetime in SizeOf and ColorOf from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-4f);
    p.startSize = startSize;
    p.startColor = startColor;
    // In world space the transform is applied once, at birth, so later movement of the object
    // leaves the particle behind.
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        Quaternion rotation = transform()->rotation();
        p.position = transform()->position() + rotation * offset;
        p.velocity = rotation * direction * startSpeed;
    } else {
        p.position = offset;
        p.velocity = direction * startSpeed;
    }
    particles_.push_back(p);
}

void ParticleSystem::AgeAndMove(float dt) {
    Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
    // Local velocities turn with the object, so world-down is rotated into its frame to keep
    // particles falling downwards.
    if (simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = Quaternion::Inverse(transform()->rotation()) * gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleSystem::EmitForCycle(float dt) {
    if (!emitting_) return;
    float cycleLength = std::max(duration, 1e-3f);
    // The step covers from up to but not including to, so a burst on a boundary fires once. With a
    // 5 s loop, a step from 4.9 to 5.1 skips a burst at 0 but fires its repeat at 5.
    float from = cycleTime_, to = cycleTime_ + dt;
    if (!looping) to = std::min(to, cycleLength);
    for (const ParticleBurst& burst : bursts) {
        // A burst fires in the step whose span of the cycle holds its time.
        for (float at = burst.time; at < to; at += cycleLength) {
            if (at >= from) Emit(burst.count);
            if (!looping) break;
        }
    }
    double span = looping ? static_cast<double>(dt) : static_cast<double>(to - from);
    // Fractions carry over between steps: 10 per second over 0.25 s adds 2.5, which emits 2 and
    // leaves 0.5. The small tolerance below absorbs rounding when the sum lands just under a whole
    // number.
    emitDebt_ += static_cast<double>(rateOverTime) * span;
    while (emitDebt_ >= 1.0 - 1e-4) {  // a rate that is a whole count per second emits exactly that
        EmitOne();
        emitDebt_ -= 1.0;
    }
    cycleTime_ = to;
    if (looping && cycleTime_ >= cycleLength) cycleTime_ = std::fmod(cycleTime_, cycleLength);
    if (!looping && cycleTime_ >= cycleLength) emitting_ = false;
}

void ParticleSystem::Simulate(float dt) {
    // Ageing comes first so that new particles begin at age 0 and first move in the next step.
    AgeAndMove(dt);
    EmitForCycle(dt);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return transform()->position() + transform()->rotation() * p.position;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = p.age / p.lifetime;
    return p.startSize * (sizeOverLifetime.length() > 0 ? sizeOverLifetime.Evaluate(t) : 1.0f);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color tint = material ? material->color : Color::white();
    if (colorOverLifetime.empty()) return p.startColor * tint;
    if (colorOverLifetime.size() == 1) return p.startColor * tint * colorOverLifetime[0];
    // Scales age to a position among the keys: with 3 colours at 0.75 of life, t = 1.5, so i = 1
    // and the blend is halfway from the second to the third. The min keeps i + 1 valid at the very
    // end of life.
    float t = Mathf::Clamp01(p.age / p.lifetime) * static_cast<float>(colorOverLifetime.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), colorOverLifetime.size() - 2);
    Color over = Color::Lerp(colorOverLifetime[i], colorOverLifetime[i + 1], t - static_cast<float>(i));
    return p.startColor * tint * over;
}

void ParticleSystem::Awake() {
    // Starts this system alone, since each child has its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    RenderWorld::Register(gameObject()->scene()->GetWorld<RenderWorld>().particleSystems, this);
}

void ParticleSystem::OnDisable() {
    RenderWorld::Unregister(gameObject()->scene()->GetWorld<RenderWorld>().particleSystems, this);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace mw
