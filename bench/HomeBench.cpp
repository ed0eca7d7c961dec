// The home scene of a player who has furnished the whole room and dressed God: opening it (load, set-up
// and first frame, what the player waits for after a purchase), and one frame of it afterwards, headless.
#include <benchmark/benchmark.h>

#include "BenchSetup.h"

namespace {

// A fully furnished store, the room items in their three variants in turn.
class FurnishedStore {
 public:
  FurnishedStore() {
    bench::furnish([](int item) { return item % 3; });
  }

 private:
  bench::TempPrefs prefs_{"sg-home-bench.json"};
};

void BM_OpenFurnishedHome(benchmark::State& state) {
  sg::World world(bench::gameConfig());
  FurnishedStore store;
  world.loadSceneNow(0);  // the scene file is parsed once; every later opening copies the template
  for (auto _ : state) {
    world.loadSceneNow(0);
    world.step();
  }
}
BENCHMARK(BM_OpenFurnishedHome)->Unit(benchmark::kMillisecond);

void BM_FurnishedHomeFrame(benchmark::State& state) {
  sg::World world(bench::gameConfig());
  FurnishedStore store;
  world.loadSceneNow(0);
  for (int i = 0; i < 60; ++i) world.step();
  for (auto _ : state) world.step();
}
BENCHMARK(BM_FurnishedHomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
