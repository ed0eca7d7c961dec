// Per-frame work of the gate scene with a ten-soul queue waiting for a verdict, headless: the game logic
// alone, and the whole frame as the runner does it.
#include <benchmark/benchmark.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

#include "BenchSetup.h"
#include "app/GameFrame.h"
#include "gate/CharacterTurn.h"
#include "platform/backend/window/HiddenPieces.h"
#include "platform/backend/window/MeshBuilder.h"
#include "platform/render/DrawListBuilder.h"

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

// Finding the pieces of the queue that would not show, as the window does for the gate's opaque pieces
// each frame before it batches them (MeshPainter), on a 540x960 stage. Counters: the pieces looked at
// and those found hidden.
void BM_HiddenPiecesOfTheGate(benchmark::State& state) {
  TenSoulsWaiting gate(state);
  const sg::DrawList list = sg::buildDrawList(gate.world);
  if (list.cameras.empty()) return state.SkipWithError("no camera");
  const sg::CameraView& camera = list.cameras.front();
  const glm::vec2 viewport(gate.stage.size);
  const glm::mat4 projection =
      glm::perspective(glm::radians(camera.fovY), viewport.x / viewport.y, camera.nearZ, camera.farZ);
  std::vector<sg::HiddenPieces::Piece> pieces;
  for (const sg::DrawMesh& mesh : camera.meshes) {
    if (mesh.color.a < 1.0f || mesh.backdrop) continue;
    const glm::mat4 modelView = camera.view * mesh.model;
    pieces.push_back(
        {&mesh.shape, modelView,
         sg::MeshBuilder::segmentsOnScreen(mesh.shape, modelView, projection[1][1] * viewport.y / 2.0f,
                                           sg::MeshBuilder::kOutlinePixels, mesh.outline)});
  }
  sg::HiddenPieces hidden;
  for (auto _ : state) hidden.find(pieces, projection, viewport);
  int found = 0;
  for (size_t i = 0; i < pieces.size(); ++i) found += hidden.hidden(i);
  state.counters["pieces"] = double(pieces.size());
  state.counters["hidden"] = found;
}
BENCHMARK(BM_HiddenPiecesOfTheGate)->Unit(benchmark::kMicrosecond);

}  // namespace
