// Building one random queue of ten souls as the gate does: the rule set, ten copies of the real soul
// template assembled and painted, and their cards; then the end of that frame, where the pruned parts go.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "BenchSetup.h"
#include "levels/LevelContent.h"
#include "platform/scene/Template.h"
#include "souls/CharacterBuilder.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Painter", "components": [{"component": "Painter",
    "skins": [[1.0, 0.84, 0.72, 1], [0.98, 0.86, 0.68, 1], [0.56, 0.37, 0.25, 1]],
    "maleMounths": ["souls/mouth_male_smile", "souls/mouth_male_great", "souls/mouth_male_bad"],
    "femaleMounths": ["souls/mouth_female_smile", "souls/mouth_female_great", "souls/mouth_female_bad"],
    "maleEyes": ["souls/eyes_male_0", "souls/eyes_male_1"],
    "femaleEyes": ["souls/eyes_female_0", "souls/eyes_female_1"],
    "asianEyes": ["souls/eyes_asian_0", "souls/eyes_asian_1"],
    "devilEyes": ["souls/eyes_devil_0", "souls/eyes_devil_1"]}]},
  {"name": "Queue", "components": [{"component": "CharacterBuilder", "body": "templates/soul"}]}]})";

void BM_RandomQueueOfTenSouls(benchmark::State& state) {
  sg::World world(bench::gameConfig());
  auto scene =
      sg::Template::parse(nlohmann::json::parse(kScene), "bench.json", world.assetRoot(), world.templates());
  world.instantiate(*scene);
  CharacterBuilder& builder = *world.findComponent<CharacterBuilder>();
  int souls = 0;
  for (auto _ : state) {
    std::optional<BigJudge> judge;
    LevelContent::ConstructJugde(judge, 7, 1);
    SoulList queue = LevelContent::CounstructQueue(builder, 7, 1);
    queue = LevelContent::ConstructIdCards(queue, *judge, 7, 1);
    world.step();
    souls += int(queue.size());

    state.PauseTiming();
    for (const auto& soul : queue) sg::destroy(&soul->gameObject());
    world.step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(souls);
  state.SetLabel("items = souls; time = one queue and its first frame");
}
BENCHMARK(BM_RandomQueueOfTenSouls)->Unit(benchmark::kMicrosecond);

}  // namespace
