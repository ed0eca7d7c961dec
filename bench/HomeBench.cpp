// The home scene of a player who has furnished the whole room and dressed God: opening it (load, set-up
// and first frame, what the player waits for after a purchase), and one frame of it afterwards, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameComponents.h"
#include "platform/BuiltinComponents.h"
#include "platform/Prefs.h"
#include "platform/World.h"

namespace {

class FurnishedStore {
 public:
  FurnishedStore() {
    std::filesystem::remove(file_);
    sg::Prefs::open(file_);
    sg::Prefs::setInt("Level", 20);
    for (int item = 0; item < 8; ++item) sg::Prefs::setInt("Stuff" + std::to_string(item), item % 3);
    for (int category = 0; category < 4; ++category) sg::Prefs::setInt("Prop" + std::to_string(category), 3);
  }
  ~FurnishedStore() { std::filesystem::remove(file_); }

 private:
  std::filesystem::path file_ = std::filesystem::temp_directory_path() / "sg-home-bench.json";
};

sg::WorldConfig benchConfig() {
  sg::registerBuiltinComponents();
  app::registerGameComponents();
  sg::WorldConfig config;
  config.assetRoot = SOULGATE_TEST_ASSETS;
  return config;
}

void BM_OpenFurnishedHome(benchmark::State& state) {
  sg::World world(benchConfig());
  FurnishedStore store;
  world.loadSceneNow(0);  // the scene file is parsed once; every later opening copies the template
  for (auto _ : state) {
    world.loadSceneNow(0);
    world.step();
  }
}
BENCHMARK(BM_OpenFurnishedHome)->Unit(benchmark::kMillisecond);

void BM_FurnishedHomeFrame(benchmark::State& state) {
  sg::World world(benchConfig());
  FurnishedStore store;
  world.loadSceneNow(0);
  for (int i = 0; i < 60; ++i) world.step();
  for (auto _ : state) world.step();
}
BENCHMARK(BM_FurnishedHomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
