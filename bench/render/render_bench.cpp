// Frame cost of drawing many mesh renderers and particles at 1280x720 on the
// offscreen context (Mesa's software renderer on the build machines).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"

namespace mw {
namespace {

// The stage shared by both benchmarks: an engine, a 1280x720 offscreen renderer, a camera and a
// sun with hard shadows. renderer stays null when creation fails, and Frame dereferences it, so
// callers must test it first.
struct BenchScene {
    BenchScene() {
        // The last argument 0 keeps a driver already chosen in the environment. This has to come
        // before the renderer is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer = RenderSystem::Create(RenderConfig{1280, 720, true, false}, engine);
        Scene& scene = engine.activeScene();
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0.0f, 30.0f, -60.0f});
        eye->transform()->LookAt({0.0f, 0.0f, 20.0f});
        eye->AddComponent<Camera>()->farClipPlane = 400.0f;
        GameObject* sun = scene.CreateObject("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(50.0f, 30.0f, 0.0f));
        Light* light = sun->AddComponent<Light>();
        light->lightType = LightType::Directional;
        light->shadows = LightShadows::Hard;
    }
    void AddMeshRenderers(int count) {
        const char* meshes[] = {"cube", "sphere", "cylinder", "cone"};
        // The grid always spans 100 units, so more objects means smaller ones: 1000 give a side of
        // 32 and a spacing of 3.125, and 10000 give 100 and 1.
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        float spacing = 100.0f / side;
        for (int i = 0; i < count; ++i) {
            GameObject* o = engine.activeScene().CreateObject("Prop");
            o->transform()->SetPosition({(i % side - side * 0.5f) * spacing, 0.5f, (i / side) * spacing});
            o->transform()->SetLocalScale(Vector3::one() * (spacing * 0.6f));
            o->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(meshes[i % 4]);
            MeshRenderer* r = o->AddComponent<MeshRenderer>();
            MaterialPropertyBlock block;
            // The red and blue steps repeat every 7 and 5 objects, giving 35 different colours,
            // each set through a property block instead of a material of its own.
            block.SetColor("_Color", Color(0.3f + 0.7f * (i % 7) / 7.0f, 0.5f, 0.3f + 0.7f * (i % 5) / 5.0f));
            r->SetPropertyBlock(block);
        }
    }
    // Finish belongs to the measured path, so its cost counts towards each frame.
    void Frame() {
        engine.Frame();
        renderer->Finish();
    }
    // The member initialisers run before the constructor body, which is why the body can already
    // use engine. Being declared before renderer does not make the raw pointer an owner; nothing
    // here deletes it.
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_BENCH_ASSET_DIR}};
    RenderSystem* renderer = nullptr;
};

void BM_MeshRenderers(benchmark::State& state) {
    BenchScene bench;
    if (!bench.renderer) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    bench.AddMeshRenderers(static_cast<int>(state.range(0)));
    bench.Frame();  // uploads
    for (auto _ : state) bench.Frame();
    // The counters describe only the last frame drawn, not a sum over the iterations.
    state.counters["drawCalls"] = bench.renderer->lastFrameStats().drawCalls;
    state.counters["visible"] = bench.renderer->lastFrameStats().meshInstances;
}
BENCHMARK(BM_MeshRenderers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Particles(benchmark::State& state) {
    BenchScene bench;
    if (!bench.renderer) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    int count = static_cast<int>(state.range(0));
    GameObject* o = bench.engine.activeScene().CreateObject("Smoke");
    o->transform()->SetPosition({0.0f, 1.0f, 10.0f});
    o->transform()->SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    ParticleSystem* system = o->AddComponent<ParticleSystem>();
    // Set before Emit so that the limit leaves room for the whole burst.
    system->maxParticles = count;
    // With no continuous emission and a lifetime of a million seconds, the particles from the
    // single Emit below stay alive, so every timed frame carries the same load.
    system->rateOverTime = 0.0f;
    system->startLifetime = 1e6f;
    system->startSpeed = 0.5f;
    system->startSize = 0.4f;
    system->shapeAngle = 40.0f;
    system->shapeRadius = 8.0f;
    system->colorOverLifetime = {Color::white(), Color(1, 1, 1, 0)};
    system->Emit(count);
    // An untimed first frame, as in the mesh benchmark, keeps one-off work out of the measurement.
    bench.Frame();
    for (auto _ : state) bench.Frame();
    state.counters["particles"] = bench.renderer->lastFrameStats().particles;
}
BENCHMARK(BM_Particles)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
