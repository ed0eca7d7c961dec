// Frames of the real window at 540x960 and 1080x1920: the gate scene with its queue and the fully
// furnished home, each next to an empty SDL2 window in the same run (the empty window runs first at each
// size). The empty window only clears the game's buffers, hands them to the window as the game does on
// this renderer (multisampled and resolved, or through the FXAA pass: FrameTarget) and swaps. The
// antialiasing is the game's choice for the renderer; SOULGATE_AA=msaa|fxaa|off forces one on both
// sides, as the game's --aa does. Needs a display (Xvfb will do). Counters, over 300 frames:
//   median_ms       the median frame
//   x_empty         that median over the empty window's at the same size
//   cpu_ms          processor time a frame, all threads (a software GL driver draws on threads of its
//                   own), and x_empty_cpu, that over the empty window's: on a shared, busy machine the
//                   wall clock also counts the waits for other work, processor time much less
//   draw_calls      GL draw calls of the last frame, and its triangles
//   pieces_hidden   opaque pieces of the last frame left out, as they would not have shown
//   rebuilt_per_frame  batches of opaque pieces whose vertex buffer was built again, a frame
//   news_per_frame  calls of operator new a frame, from the game's code (step, draw list, render), and
//                   news_step, news_list, news_render, the same for each part
//   overdraw        fragments drawn per pixel of the window in the last frame, the interface's included
//                   (counted by drawing that frame again: GlRenderer::countOverdraw)
//   texture_mb      megabytes (10^6 bytes) of pictures and text page held on the GPU after the timed
//                   frames, and target_mb, those of the buffers the frames are drawn into
// The gate is timed with the head soul's card open.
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
#include "gate/IdCardViewer.h"
#include "platform/backend/window/FrameTarget.h"
#include "platform/backend/window/GlFunctions.h"
#include "platform/backend/window/WindowBackend.h"
#include "platform/core/Stage.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Time.h"
#include "registry/LinkManager.h"

namespace {

constexpr int kFrames = 300;

struct FrameCost {
  double medianMs = 0.0;
  double cpuMs = 0.0;  // processor time a frame, the whole process's: the GL driver's threads included
};

// The antialiasing SOULGATE_AA forces; none when it is not set.
std::optional<sg::AntiAliasing> forcedAntiAliasing() {
  const char* name = SDL_getenv("SOULGATE_AA");
  return name ? sg::antiAliasingNamed(name) : std::nullopt;
}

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
  // The game's window and buffers, antialiased as the game's are here, so the two frame times compare
  // like for like.
  const sg::AntiAliasing aa = forcedAntiAliasing().value_or(sg::antiAliasingFor(sg::currentRenderer(gl)));
  std::optional<sg::FrameTarget> target(std::in_place, gl, true, aa);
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
  state.SetLabel(sg::nameOf(target->antiAliasing()));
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
// the world's time have passed (with a tap at the screen's centre that long before the end, when
// `tapBefore` is positive, after which `tapped` must hold), then times frames.
void timeSceneFrames(benchmark::State& state, int scene, float warmUp, void (*fill)(), float tapBefore = 0.0f,
                     bool (*tapped)() = nullptr) {
  if (!SDL_getenv("DISPLAY")) return state.SkipWithError("no display");
  const int width = int(state.range(0)), height = int(state.range(1));
  const sg::WorldConfig config = bench::gameConfig();
  sg::RenderOptions options;
  options.antiAliasing = forcedAntiAliasing();
  sg::WindowBackend window(width, height, "Soulgate frame time", SOULGATE_TEST_ASSETS, options);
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
  int tapFrame = 0;  // 1 while the finger is down, 2 on the frame it lifts
  auto frame = [&] {
    sg::InputFrame next;
    window.poll(previous, next);
    if (tapFrame > 0) {
      next.mousePosition = glm::vec2(stage.size) / 2.0f;
      next.leftHeld = next.leftWentDown = tapFrame == 1;
      next.leftWentUp = tapFrame == 2;
      tapFrame = tapFrame == 1 ? 2 : 0;
    }
    previous = next;
    sg::Input::setFrame(next);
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
  while (sg::Time::time() < warmUp) {
    if (tapBefore > 0.0f && tapFrame == 0 && sg::Time::time() >= warmUp - tapBefore) {
      tapFrame = 1;
      tapBefore = 0.0f;
    }
    frame();
  }
  if (tapped && !tapped()) return state.SkipWithError("the tap did not do what it is for");
  newsInStep = newsInList = newsInRender = 0;
  rebuilt = 0;
  const FrameCost cost = timeFrames(state, frame);
  state.counters["news_step"] = double(newsInStep) / kFrames;
  state.counters["news_list"] = double(newsInList) / kFrames;
  state.counters["news_render"] = double(newsInRender) / kFrames;
  const sg::RenderStats stats = window.renderStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["pieces_hidden"] = stats.piecesHidden;
  state.counters["rebuilt_per_frame"] = double(rebuilt) / kFrames;
  state.counters["texture_mb"] = double(window.textureBytes()) / 1e6;
  state.counters["target_mb"] = double(window.targetBytes()) / 1e6;
  state.counters["overdraw"] = window.countOverdraw(list);
  state.SetLabel(sg::nameOf(window.antiAliasing()));
  if (auto empty = emptyCosts().find(width); empty != emptyCosts().end() && empty->second.medianMs > 0) {
    state.counters["x_empty"] = cost.medianMs / empty->second.medianMs;
    if (empty->second.cpuMs > 0) state.counters["x_empty_cpu"] = cost.cpuMs / empty->second.cpuMs;
  }
}

void BM_WindowGateFrame(benchmark::State& state) {
  // Level 2, past the intro, with ten souls waiting in the queue; and past each soul's first blink
  // (within 7 s), which starts the routine its later blinks run in: from then on is the steady state.
  // Ten seconds in, the pictures the gate has not drawn since its start are long gone; the tap two
  // seconds before opens the head soul's card, which has slid in well before the timing starts.
  timeSceneFrames(
      state, 1, 10.0f, [] { sg::Prefs::setInt("Level", 2); }, 2.0f,
      [] {
        const IdCardViewer* card = LinkManager::GetIdCardViewer();
        return card && card->Shown();
      });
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
