// Frames of the real window at 540x960 and 1080x1920: the gate scene with its queue and the fully
// furnished home, each next to an empty SDL2 window in the same run (the empty window runs first at each
// size). The empty window only clears the game's multisampled buffers, resolves them into the window and
// swaps. Needs a display (Xvfb will do). Counters, over 300 frames:
//   median_ms       the median frame
//   x_empty         that median over the empty window's at the same size
//   cpu_ms          processor time a frame, all threads (a software GL driver draws on threads of its
//                   own), and x_empty_cpu, that over the empty window's: on a shared, busy machine the
//                   wall clock also counts the waits for other work, processor time much less
//   draw_calls      GL draw calls of the last frame, and its triangles
//   rebuilt_per_frame  batches of opaque pieces whose vertex buffer was built again, a frame
//   news_per_frame  calls of operator new a frame, from the game's code (step, draw list, render), and
//                   news_step, news_list, news_render, the same for each part
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

#include "BenchSetup.h"
#include "CountingNew.h"
#include "platform/backend/window/GlFunctions.h"
#include "platform/backend/window/MultisampleTarget.h"
#include "platform/backend/window/WindowBackend.h"
#include "platform/core/Stage.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Time.h"

namespace {

constexpr int kFrames = 300;

struct FrameCost {
  double medianMs = 0.0;
  double cpuMs = 0.0;  // processor time a frame, the whole process's: the GL driver's threads included
};

std::map<int, FrameCost>& emptyCosts() {  // by window width
  static std::map<int, FrameCost> costs;
  return costs;
}

template <class Frame>
FrameCost timeFrames(benchmark::State& state, Frame frame) {
  std::vector<double> ms;
  ms.reserve(kFrames);
  const std::uint64_t newsBefore = bench::newCalls();
  const std::clock_t cpuBefore = std::clock();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const double cpuMs = double(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC / double(ms.size());
  const double news = double(bench::newCalls() - newsBefore) / double(ms.size());
  std::nth_element(ms.begin(), ms.begin() + long(ms.size() / 2), ms.end());
  const double median = ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["cpu_ms"] = cpuMs;
  state.counters["news_per_frame"] = news;
  return {median, cpuMs};
}

void BM_EmptyWindowFrame(benchmark::State& state) {
  if (!SDL_getenv("DISPLAY")) return state.SkipWithError("no display");
  const int width = int(state.range(0)), height = int(state.range(1));
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("empty", 0, 0, width, height, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    if (window) SDL_DestroyWindow(window);
    return state.SkipWithError("no GL context");
  }
  SDL_GL_SetSwapInterval(0);
  const sg::GlFunctions gl = sg::GlFunctions::load();
  // The game's window and multisampled buffers, so the two frame times compare like for like.
  std::optional<sg::MultisampleTarget> target(std::in_place, gl, sg::WindowBackend::kSamples);
  auto frame = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    target->begin({width, height});
    gl.ClearColor(0.6f, 0.8f, 0.95f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target->resolve();
    SDL_GL_SwapWindow(window);
  };
  emptyCosts()[width] = timeFrames(state, frame);
  target.reset();  // while its context is there
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_EmptyWindowFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Opens a scene in a real window over a store that `fill` writes, runs frames until `warmUp` seconds of
// the world's time have passed, then times frames.
void timeSceneFrames(benchmark::State& state, int scene, float warmUp, void (*fill)()) {
  if (!SDL_getenv("DISPLAY")) return state.SkipWithError("no display");
  const int width = int(state.range(0)), height = int(state.range(1));
  const sg::WorldConfig config = bench::gameConfig();
  sg::WindowBackend window(width, height, "Soulgate frame time", SOULGATE_TEST_ASSETS);
  sg::World world(config);
  world.setAudio(&window.audio());
  // As the game's runner does: the world sees the stage, the portrait part of the window.
  const sg::Stage stage = sg::Stage::fit(width, height);
  world.setScreenSize(stage.size.x, stage.size.y);
  bench::TempPrefs prefs("sg-window-bench.json");
  fill();
  world.loadSceneNow(scene);
  sg::InputFrame previous;
  // Allocations by phase, to tell which part of the frame makes them.
  std::uint64_t newsInStep = 0, newsInList = 0, newsInRender = 0;
  int rebuilt = 0;
  sg::DrawListBuilder builder;
  sg::DrawList list;
  auto frame = [&] {
    sg::InputFrame next;
    window.poll(previous, next);
    std::uint64_t before = bench::newCalls();
    world.step();
    newsInStep += bench::newCalls() - before;
    before = bench::newCalls();
    builder.build(world, list);
    list.stageOrigin = stage.origin;
    newsInList += bench::newCalls() - before;
    before = bench::newCalls();
    window.render(list);
    newsInRender += bench::newCalls() - before;
    rebuilt += window.renderStats().batchesRebuilt;
  };
  while (sg::Time::time() < warmUp) frame();
  newsInStep = newsInList = newsInRender = 0;
  rebuilt = 0;
  const FrameCost cost = timeFrames(state, frame);
  state.counters["news_step"] = double(newsInStep) / kFrames;
  state.counters["news_list"] = double(newsInList) / kFrames;
  state.counters["news_render"] = double(newsInRender) / kFrames;
  const sg::RenderStats stats = window.renderStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["rebuilt_per_frame"] = double(rebuilt) / kFrames;
  if (auto empty = emptyCosts().find(width); empty != emptyCosts().end() && empty->second.medianMs > 0) {
    state.counters["x_empty"] = cost.medianMs / empty->second.medianMs;
    if (empty->second.cpuMs > 0) state.counters["x_empty_cpu"] = cost.cpuMs / empty->second.cpuMs;
  }
}

void BM_WindowGateFrame(benchmark::State& state) {
  // Level 2, past the intro, with ten souls waiting in the queue; and past each soul's first blink
  // (within 7 s), which starts the routine its later blinks run in: from then on is the steady state.
  timeSceneFrames(state, 1, 8.0f, [] { sg::Prefs::setInt("Level", 2); });
}
BENCHMARK(BM_WindowGateFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_WindowFurnishedHomeFrame(benchmark::State& state) {
  // Every room item and every wardrobe category in its last variant: the most the home scene draws.
  timeSceneFrames(state, 0, 1.0f, [] { bench::furnish([](int) { return 2; }); });
}
BENCHMARK(BM_WindowFurnishedHomeFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
