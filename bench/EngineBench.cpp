// Engine frame loop and template instantiation costs.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BenchSetup.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"

namespace {

// Does a little work per frame, as a typical game component would.
class Spinner : public sg::Component {
 public:
  // Built once, on the first call. The names given here are the keys the template's JSON uses
  // below; `angle` is not listed, so it keeps its default.
  static const sg::ComponentType& staticType() {
    static const auto type = sg::ComponentType::of<Spinner>("Spinner", [](sg::Fields<Spinner>& f) {
      f.field("speed", &Spinner::speed);
      f.field("target", &Spinner::target);
    });
    return type;
  }
  float speed = 1.0f;
  sg::Handle<sg::GameObject> target;
  float angle = 0.0f;

 protected:
  // The step is a constant, not measured time, so each frame does the same work.
  void onFrame() override { angle += speed * 0.016f; }
};

// Counts one tick per resume and never ends by itself. The counter is held by reference, so it
// must be alive whenever the routine is resumed.
sg::Routine ticking(int& ticks) {
  for (;;) {
    ++ticks;
    co_await sg::nextFrame();
  }
}

// Each object carries two Spinners and one routine, so a step makes 2000 onFrame calls and 1000
// resumes.
void BM_FrameWith1000Objects(benchmark::State& state) {
  sg::World world(bench::assetConfig());
  int ticks = 0;
  for (int i = 0; i < 1000; ++i) {
    sg::GameObject* o = world.create("Object");
    o->addComponent<Spinner>();
    o->addComponent<Spinner>()->startRoutine(ticking(ticks));
  }
  // One untimed step first, so that work done only on a component's first frame stays out of the
  // figures.
  world.step();
  for (auto _ : state) world.step();
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

// A 60-object template: a root, 59 children in three levels, two components each, with references.
nlohmann::json sixtyObjects() {
  nlohmann::json objects = nlohmann::json::array();
  nlohmann::json root = {{"name", "Root"}, {"children", nlohmann::json::array()}};
  for (int a = 0; a < 3; ++a) {
    nlohmann::json mid = {{"name", "Mid" + std::to_string(a)}, {"children", nlohmann::json::array()}};
    for (int b = 0; b < 18; ++b) {
      mid["children"].push_back(
          {{"name", "Leaf" + std::to_string(b)},
           {"position", {b, 0, a}},
           {"components",
            {{{"component", "Spinner"}, {"speed", b}, {"target", "Root/Mid" + std::to_string(a)}},
             {{"component", "MeshRenderer"}, {"mesh", {{{"primitive", "box"}}}}}}}});
    }
    // push_back copies `mid`, so its leaves must be in place by now.
    root["children"].push_back(mid);
  }
  // 1 root + 3 mids + 3 * 18 leaves + 2 extras = 60, the count the benchmark checks.
  for (int c = 0; c < 2; ++c) root["children"].push_back({{"name", "Extra" + std::to_string(c)}});
  objects.push_back(root);
  return {{"objects", objects}};
}

void BM_Instantiate60ObjectTemplate100Times(benchmark::State& state) {
  sg::registerBuiltinComponents();
  sg::ComponentRegistry::add(Spinner::staticType());
  sg::World world(bench::assetConfig());
  auto t = sg::Template::parse(sixtyObjects(), "bench", world.assetRoot(), world.templates());
  if (t->objects().size() != 60) state.SkipWithError("template is not 60 objects");
  for (auto _ : state) {
    // One iteration is 100 copies, 6000 objects, so the reported time is for all of them.
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(world.instantiate(*t));
    state.PauseTiming();
    // Walks a copy of the root list, so destroying cannot disturb the loop.
    for (sg::GameObject* root : std::vector<sg::GameObject*>(world.roots())) world.destroy(root);
    world.step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate60ObjectTemplate100Times)->Unit(benchmark::kMillisecond);

}  // namespace
