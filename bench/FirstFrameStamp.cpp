// Preloaded (LD_PRELOAD) into the processes of the cold-start benchmark, the game and the empty window
// alike: when the first SDL_GL_SwapWindow returns, that is when the first frame is shown, it writes the
// monotonic clock in nanoseconds to the file named by SOULGATE_FIRST_FRAME_FILE. Neither program knows of
// it, so both are measured at the same point and neither carries code for the benchmark.
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static std::atomic<bool> stamped{false};
  if (real) real(window);
  if (stamped.exchange(true)) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (const char* file = std::getenv("SOULGATE_FIRST_FRAME_FILE")) {
    if (std::FILE* out = std::fopen(file, "w")) {
      std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fclose(out);
    }
  }
}
