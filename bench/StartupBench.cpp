// The game as a whole process: from exec to its first frame shown and out, next to an empty window that
// does the same (SDL, a window, a GL context, one clear and swap); the peak memory of each and of ten
// seconds of the gate; and the size of what `cmake --install` lays out. Needs a display (Xvfb will do).
// Counters: median_s (of the runs), x_empty (over the empty window's), first_frame_s (from exec to the
// return of the first swap, which the player waits for; timed by FirstFrameStamp.cpp, preloaded into both
// programs) and first_frame_x_empty, peak_rss_mb, install_mb. The start and the memory are measured at
// 540x960 and at 1080x1920, each against the empty window of that size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds = 0.0;
  double firstFrameSeconds = 0.0;  // 0 when no frame was shown
  double peakRssMb = 0.0;
  bool ok = false;
};

// The process's environment with the first-frame stamp preloaded, writing to `stampFile`.
std::vector<std::string> stampedEnvironment(const fs::path& stampFile) {
  std::string preload = SOULGATE_FIRST_FRAME_STAMP;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("LD_PRELOAD=", 0) == 0) {
      preload += ":" + entry.substr(11);
    } else if (entry.rfind("ASAN_OPTIONS=", 0) != 0 && entry.rfind("SOULGATE_FIRST_FRAME_FILE=", 0) != 0) {
      env.push_back(entry);
    }
  }
  env.push_back("LD_PRELOAD=" + preload);
  env.push_back("SOULGATE_FIRST_FRAME_FILE=" + stampFile.string());
  // A sanitized build would refuse a library loaded ahead of its runtime.
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                "verify_asan_link_order=0");
  return env;
}

// Nanoseconds of the monotonic clock, as the stamp wrote them; 0 when it wrote nothing.
long long readStamp(const fs::path& file) {
  long long nanoseconds = 0;
  std::ifstream(file) >> nanoseconds;
  return nanoseconds;
}

// Runs `argv` to its end; its wall time, when its first frame was shown and the peak resident memory the
// kernel saw.
Run runProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const fs::path stampFile = fs::temp_directory_path() / ("sg-first-frame-" + std::to_string(getpid()));
  fs::remove(stampFile);
  std::vector<std::string> env = stampedEnvironment(stampFile);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Run run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      run.peakRssMb = double(usage.ru_maxrss) / 1024.0;
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  // steady_clock is the monotonic clock the stamp reads.
  if (const long long shown = readStamp(stampFile); shown > 0) {
    const auto startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    run.firstFrameSeconds = double(shown - startNs) / 1e9;
  }
  fs::remove(stampFile);
  return run;
}

// A folder of a benchmark's own, with a script and a store for the game.
class GameRun {
 public:
  GameRun(const std::string& script, int level)
      : folder_(fs::temp_directory_path() / ("sg-startup-bench-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "script.txt") << script;
    level_ = level;
  }
  ~GameRun() { fs::remove_all(folder_); }

  std::vector<std::string> args(int scene, const std::string& size) const {
    // A fresh store each run, at the level asked for.
    std::ofstream(folder_ / "prefs.json") << "{\"Level\": " << level_ << "}\n";
    return {SOULGATE_GAME,
            "--size",
            size,
            "--scene",
            std::to_string(scene),
            "--script",
            (folder_ / "script.txt").string(),
            "--prefs",
            (folder_ / "prefs.json").string()};
  }

 private:
  fs::path folder_;
  int level_;
};

std::string sizeOf(const benchmark::State& state) {
  return std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

template <class Field>
double median(const std::vector<Run>& runs, Field field) {
  std::vector<double> values;
  for (const Run& r : runs) values.push_back(r.*field);
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The empty window's figures, when given, are of its runs at the same size.
struct Yardstick {
  double seconds = 0.0, firstFrameSeconds = 0.0, peakRssMb = 0.0;
};

// The empty window's figures by window width, for the game's runs at the same size.
std::map<int, Yardstick> emptyWindows;

void report(benchmark::State& state, const std::vector<Run>& runs, const Yardstick& empty) {
  double peak = 0.0;
  for (const Run& r : runs) peak = std::max(peak, r.peakRssMb);
  const double seconds = median(runs, &Run::seconds), firstFrame = median(runs, &Run::firstFrameSeconds);
  state.counters["median_s"] = seconds;
  state.counters["first_frame_s"] = firstFrame;
  state.counters["peak_rss_mb"] = peak;
  if (empty.seconds > 0) state.counters["x_empty"] = seconds / empty.seconds;
  if (empty.firstFrameSeconds > 0)
    state.counters["first_frame_x_empty"] = firstFrame / empty.firstFrameSeconds;
  if (empty.peakRssMb > 0) state.counters["rss_over_empty_mb"] = peak - empty.peakRssMb;
}

template <class Args>
bool runAll(benchmark::State& state, Args args, std::vector<Run>& runs) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return false;
  }
  for (auto _ : state) {
    runs.push_back(runProcess(args()));
    if (!runs.back().ok) {
      state.SkipWithError("the process failed");
      return false;
    }
    if (runs.back().firstFrameSeconds <= 0) {
      state.SkipWithError("the process showed no frame");
      return false;
    }
  }
  return true;
}

void BM_ColdStartEmptyWindow(benchmark::State& state) {
  const std::string size = sizeOf(state);
  std::vector<Run> runs;
  if (!runAll(
          state,
          [&] {
            return std::vector<std::string>{SOULGATE_EMPTY_WINDOW, size};
          },
          runs))
    return;
  report(state, runs, {});
  emptyWindows[int(state.range(0))] = {state.counters["median_s"], state.counters["first_frame_s"],
                                       state.counters["peak_rss_mb"]};
}
BENCHMARK(BM_ColdStartEmptyWindow)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ColdStartGateFirstFrame(benchmark::State& state) {
  const GameRun game("frames 1\nquit\n", 2);
  const std::string size = sizeOf(state);
  std::vector<Run> runs;
  if (!runAll(
          state, [&] { return game.args(1, size); }, runs))
    return;
  report(state, runs, emptyWindows[int(state.range(0))]);
}
BENCHMARK(BM_ColdStartGateFirstFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_GateTenSecondsPeakMemory(benchmark::State& state) {
  // Past the intro, the queue standing, a card opened and a verdict given: what a session holds. The
  // taps land in the middle of the window, where the head soul stands.
  const int width = int(state.range(0)), height = int(state.range(1));
  const GameRun game("wait 6\ntap " + std::to_string(width / 2) + " " + std::to_string(height * 500 / 960) +
                         "\nwait 1\nswipe right\nwait 3\nquit\n",
                     2);
  const std::string size = sizeOf(state);
  std::vector<Run> runs;
  if (!runAll(
          state, [&] { return game.args(1, size); }, runs))
    return;
  report(state, runs, {0.0, 0.0, emptyWindows[width].peakRssMb});
}
BENCHMARK(BM_GateTenSecondsPeakMemory)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_InstallSize(benchmark::State& state) {
  const fs::path prefix = fs::temp_directory_path() / ("sg-install-bench-" + std::to_string(getpid()));
  for (auto _ : state) {
    fs::remove_all(prefix);
    const std::string command =
        "cmake --install '" SOULGATE_BUILD_DIR "' --prefix '" + prefix.string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0) return state.SkipWithError("cmake --install failed");
  }
  std::uintmax_t total = 0, audio = 0, sprites = 0, binary = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    total += entry.file_size();
    if (path.find("/assets/audio/") != std::string::npos) audio += entry.file_size();
    if (path.find("/assets/sprites/") != std::string::npos) sprites += entry.file_size();
    if (entry.path().parent_path().filename() == "bin") binary += entry.file_size();
  }
  fs::remove_all(prefix);
  state.counters["install_mb"] = double(total) / 1e6;
  state.counters["binary_mb"] = double(binary) / 1e6;
  state.counters["audio_mb"] = double(audio) / 1e6;
  state.counters["sprites_mb"] = double(sprites) / 1e6;
}
BENCHMARK(BM_InstallSize)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
