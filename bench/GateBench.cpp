// Per-frame game logic of the gate scene with a ten-soul queue waiting for a verdict, headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameComponents.h"
#include "gate/CharacterTurn.h"
#include "platform/BuiltinComponents.h"
#include "platform/Prefs.h"
#include "platform/World.h"

namespace {

void BM_GateFrameWithTenSoulsWaiting(benchmark::State& state) {
  sg::registerBuiltinComponents();
  app::registerGameComponents();
  sg::WorldConfig config;
  config.assetRoot = SOULGATE_TEST_ASSETS;
  sg::World world(config);
  const auto prefs = std::filesystem::temp_directory_path() / "sg-gate-bench.json";
  std::filesystem::remove(prefs);
  sg::Prefs::open(prefs);
  sg::Prefs::setInt("Level", 2);  // level 2: ten random souls under fixed rules
  world.loadSceneNow(1);
  for (int i = 0; i < 300; ++i) world.step();  // past the intro; the queue stands and waits
  auto* turn = world.findComponent<CharacterTurn>();
  if (!turn || turn->passers.size() != 10) state.SkipWithError("no ten-soul queue");
  for (auto _ : state) world.step();
  std::filesystem::remove(prefs);
}
BENCHMARK(BM_GateFrameWithTenSoulsWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace
