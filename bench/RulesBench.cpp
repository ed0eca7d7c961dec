// Card manufacture and verdict: one bad card sampled from a three-rule set and judged, as the level
// content and the queue controller do for every soul.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Random.h"
#include "rules/BigJudge.h"
#include "rules/HaloJudge.h"
#include "rules/NoHornsJudge.h"
#include "rules/NoTailJudge.h"

namespace {

void BM_SampleBadCardAndJudge(benchmark::State& state) {
  BigJudge set;
  set.AddJudge(std::make_shared<NoHornsJudge>());
  set.AddJudge(std::make_shared<NoTailJudge>());
  set.AddJudge(std::make_shared<HaloJudge>());
  sg::Random::seed(1);
  for (auto _ : state) {
    IdCard card = set.Sample(false);
    bool heaven = set.MakeJugde(card);
    benchmark::DoNotOptimize(card);
    benchmark::DoNotOptimize(heaven);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = cards");
}
BENCHMARK(BM_SampleBadCardAndJudge);

}  // namespace
