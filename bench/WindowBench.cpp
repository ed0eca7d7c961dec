// Frame time of the real window at 540x960: the gate scene with its queue and the fully furnished home,
// next to an empty SDL2 window that only clears and swaps, in the same run. Needs a display (Xvfb will do);
// reports the median frame over 300 frames as "median_ms".
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchSetup.h"
#include "platform/backend/window/GlFunctions.h"
#include "platform/backend/window/WindowBackend.h"
#include "platform/render/DrawListBuilder.h"

namespace {

constexpr int kFrames = 300;

template <class Frame>
void timeFrames(benchmark::State& state, Frame frame) {
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + long(ms.size() / 2), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
}

// Opens a scene in a real window over a store that `fill` writes, runs `warmUp` frames, then times frames.
void timeSceneFrames(benchmark::State& state, int scene, int warmUp, void (*fill)()) {
  if (!SDL_getenv("DISPLAY")) return state.SkipWithError("no display");
  const sg::WorldConfig config = bench::gameConfig();
  sg::WindowBackend window(540, 960, "Soulgate frame time", SOULGATE_TEST_ASSETS);
  sg::World world(config);
  world.setAudio(&window.audio());
  bench::TempPrefs prefs("sg-window-bench.json");
  fill();
  world.loadSceneNow(scene);
  sg::InputFrame previous;
  auto frame = [&] {
    sg::InputFrame next;
    window.poll(previous, next);
    world.step();
    window.render(sg::buildDrawList(world));
  };
  for (int i = 0; i < warmUp; ++i) frame();
  timeFrames(state, frame);
}

void BM_WindowGateFrame(benchmark::State& state) {
  // Level 2, past the intro: ten souls wait in the queue.
  timeSceneFrames(state, 1, 240, [] { sg::Prefs::setInt("Level", 2); });
}
BENCHMARK(BM_WindowGateFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowFurnishedHomeFrame(benchmark::State& state) {
  // Every room item and every wardrobe category in its last variant: the most the home scene draws.
  timeSceneFrames(state, 0, 60, [] { bench::furnish([](int) { return 2; }); });
}
BENCHMARK(BM_WindowFurnishedHomeFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyWindowFrame(benchmark::State& state) {
  if (!SDL_getenv("DISPLAY")) return state.SkipWithError("no display");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("empty", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return state.SkipWithError("no GL context");
  SDL_GL_SetSwapInterval(0);
  const sg::GlFunctions gl = sg::GlFunctions::load();
  auto frame = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    gl.ClearColor(0.6f, 0.8f, 0.95f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  };
  timeFrames(state, frame);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_EmptyWindowFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
