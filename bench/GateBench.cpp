// Per-frame game logic of the gate scene with a ten-soul queue waiting for a verdict, headless.
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "gate/CharacterTurn.h"

namespace {

void BM_GateFrameWithTenSoulsWaiting(benchmark::State& state) {
  sg::World world(bench::gameConfig());
  bench::TempPrefs prefs("sg-gate-bench.json");
  sg::Prefs::setInt("Level", 2);  // level 2: ten random souls under fixed rules
  world.loadSceneNow(1);
  for (int i = 0; i < 300; ++i) world.step();  // past the intro; the queue stands and waits
  auto* turn = world.findComponent<CharacterTurn>();
  if (!turn || turn->passers.size() != 10) state.SkipWithError("no ten-soul queue");
  for (auto _ : state) world.step();
}
BENCHMARK(BM_GateFrameWithTenSoulsWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace
