// Cost of the frame loop per component callback.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace mw {
namespace {

class Counter : public Component {
public:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
    void LateUpdate() override { ++lates; }
    long updates = 0, steps = 0, lates = 0;
};

void FrameLoop(benchmark::State& state) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_BENCH_ASSET_DIR}};
    const int components = static_cast<int>(state.range(0));
    Scene& scene = engine.activeScene();
    for (int i = 0; i < components; ++i) scene.CreateObject("C")->AddComponent<Counter>();
    engine.Frame();
    for (auto _ : state) engine.Frame();
    // Per frame: one Update and one LateUpdate per component, and on average 5/6 of a FixedUpdate.
    double callbacksPerFrame = components * (2.0 + 50.0 / 60.0);
    state.counters["callbacks"] = benchmark::Counter(callbacksPerFrame * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
    state.counters["ns_per_callback"] = benchmark::Counter(
        callbacksPerFrame * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameLoop)->Arg(1)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
