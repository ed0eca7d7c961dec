// Per-frame work of the gate scene with a ten-soul queue waiting for a verdict, headless: the game logic
// alone, and the whole frame as the runner does it.
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "app/GameFrame.h"
#include "gate/CharacterTurn.h"

namespace {

// Level 2: ten random souls under fixed rules. After 300 frames the intro is over and the queue stands
// and waits.
class TenSoulsWaiting {
 public:
  explicit TenSoulsWaiting(benchmark::State& state) {
    sg::Prefs::setInt("Level", 2);
    world.loadSceneNow(1);
    for (int i = 0; i < 300; ++i) frame.run(world, stage, {}, 1.0f);
    auto* turn = world.findComponent<CharacterTurn>();
    if (!turn || turn->passers.size() != 10) state.SkipWithError("no ten-soul queue");
  }

  sg::World world{bench::gameConfig()};
  bench::TempPrefs prefs{"sg-gate-bench.json"};
  const sg::Stage stage = sg::Stage::fit(540, 960);
  app::GameFrame frame;
};

void BM_GateFrameWithTenSoulsWaiting(benchmark::State& state) {
  TenSoulsWaiting gate(state);
  for (auto _ : state) gate.world.step();
}
BENCHMARK(BM_GateFrameWithTenSoulsWaiting)->Unit(benchmark::kMicrosecond);

// The step, the save notice and the draw list, as a headless run of the game makes each frame.
void BM_WholeHeadlessGateFrame(benchmark::State& state) {
  TenSoulsWaiting gate(state);
  for (auto _ : state) benchmark::DoNotOptimize(&gate.frame.run(gate.world, gate.stage, {}, 1.0f));
}
BENCHMARK(BM_WholeHeadlessGateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
