/*
 * Runs particle systems in a real engine with a fixed step of 1/60 s and checks how many particles
 * live, where they are and how they look. A test takes a system from MakeSystem, changes its
 * settings, lets game time pass with RunSeconds and reads the state back. Game time moves by whole
 * frames, so the expected counts are rate times seconds, whatever the speed of the machine.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

namespace mw {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The 5 s lifetime outlasts the runs of the tests that keep it, so no particle expires in them
    // and their counts stay exact.
    ParticleSystem* MakeSystem() {
        GameObject* object = engine.activeScene().CreateObject("Sparks");
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->rateOverTime = 10.0f;
        system->startLifetime = 5.0f;
        system->startSpeed = 2.0f;
        return system;
    }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame; a product such as 1.2 * 60 that lands just under
        // 72 would otherwise be cut to 71.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    Engine engine{EngineConfig{1.0 / 60.0, false, 7, MW_TEST_ASSET_DIR}};
};

TEST_F(ParticleSystemTest, EmitsAtItsRate) {
    ParticleSystem* system = MakeSystem();
    EXPECT_TRUE(system->isPlaying());
    RunSeconds(1.0);
    EXPECT_EQ(system->particleCount(), 10);
    RunSeconds(2.0);
    EXPECT_EQ(system->particleCount(), 30);
}

TEST_F(ParticleSystemTest, ParticlesExpireAfterTheirLifetime) {
    ParticleSystem* system = MakeSystem();
    system->startLifetime = 0.5f;
    RunSeconds(3.0);
    // Only the last half second's particles are alive: 5 at 10 per second.
    EXPECT_NEAR(system->particleCount(), 5, 1);
    for (const Particle& p : system->particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
    ParticleSystem* system = MakeSystem();
    RunSeconds(1.0);
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    RunSeconds(1.0);
    EXPECT_EQ(system->particleCount(), 10);  // the living ones live on
    EXPECT_TRUE(system->IsAlive());
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());

    system->Play();
    RunSeconds(1.0);
    EXPECT_EQ(system->particleCount(), 10);
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitAndBurstsAddParticlesAtOnce) {
    ParticleSystem* system = MakeSystem();
    system->rateOverTime = 0.0f;
    system->Stop();
    system->Emit(25);
    EXPECT_EQ(system->particleCount(), 25);
    system->Clear();

    system->duration = 1.0f;
    // Burst times count from the start of a 1 s cycle. The first gives 7 by 0.25 s, the second
    // makes 10 by 0.75 s, and at 1.25 s the new cycle's first has made 17.
    system->bursts = {{0.0f, 7}, {0.5f, 3}};
    system->Play();
    RunSeconds(0.25);
    EXPECT_EQ(system->particleCount(), 7);
    RunSeconds(0.5);
    EXPECT_EQ(system->particleCount(), 10);
    RunSeconds(0.5);  // the next cycle's first burst
    EXPECT_EQ(system->particleCount(), 17);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem* system = MakeSystem();
    system->maxParticles = 12;
    system->Emit(40);
    EXPECT_EQ(system->particleCount(), 12);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDurationAndLastParticle) {
    ParticleSystem* system = MakeSystem();
    system->looping = false;
    system->duration = 1.0f;
    system->startLifetime = 0.5f;
    // Emission ends at 1.0 s, but particles born shortly before keep the system playing at 1.2 s.
    // They live 0.5 s, so the last is gone by about 1.5 s and the check at 1.7 s finds nothing.
    RunSeconds(1.2);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    RunSeconds(0.5);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    ParticleSystem* local = MakeSystem();
    ParticleSystem* world = MakeSystem();
    world->simulationSpace = ParticleSystemSimulationSpace::World;
    for (ParticleSystem* s : {local, world}) {
        s->rateOverTime = 0.0f;
        s->startSpeed = 0.0f;
        // The particle is born at the origin with no speed before the object moves to x = 5, so
        // only the simulation space decides where it ends up.
        s->Emit(1);
        s->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vector3::zero());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* system = MakeSystem();
    system->rateOverTime = 0.0f;
    system->startSpeed = 0.0f;
    system->gravityModifier = 1.0f;
    system->Emit(1);
    RunSeconds(1.0);
    // Free fall for 1 s gives -4.905; the tolerance allows for the error of adding up 60 separate
    // steps.
    EXPECT_NEAR(system->WorldPosition(system->particles()[0]).y, -0.5f * 9.81f, 0.2f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLifetimeCurves) {
    ParticleSystem* system = MakeSystem();
    system->startSize = 2.0f;
    system->sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system->colorOverLifetime = {Color::white(), Color(1, 0, 0, 0)};
    Particle p;
    p.lifetime = 2.0f;
    p.startSize = 2.0f;
    // Age 1 of lifetime 2 is halfway: the curve gives 0.5, times the start size 2 makes 1, and
    // green and alpha are halfway from 1 to 0.
    p.age = 1.0f;
    EXPECT_NEAR(system->SizeOf(p), 1.0f, 1e-4f);
    Color c = system->ColorOf(p);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, DetachedSystemKeepsPlaying) {
    GameObject* parent = engine.activeScene().CreateObject("Car");
    ParticleSystem* system = MakeSystem();
    system->transform()->SetParent(parent->transform());
    RunSeconds(0.5);
    // The detach comes before the Destroy, so the system is no longer under the car when it goes.
    // Its count runs on: 5 + 5.
    system->transform()->SetParent(nullptr);
    Object::Destroy(parent);
    RunSeconds(0.5);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 10);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem* root = MakeSystem();
    ParticleSystem* child = MakeSystem();
    child->transform()->SetParent(root->transform());
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
    // Play(false) starts the root alone; the plain Stop and Play also reach the child.
    root->Play(false);
    EXPECT_FALSE(child->isPlaying());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
}

}  // namespace
}  // namespace mw
