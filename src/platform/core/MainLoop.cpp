#include "MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <utility>

namespace sg {

#ifdef __EMSCRIPTEN__

namespace {
void browserFrame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  const bool more = (*frame)();
  if (!more) emscripten_cancel_main_loop();
}
}  // namespace

void runMainLoop(std::function<bool()> frame) {
  // Lives as long as the page: the browser keeps calling it after main returns.
  auto* kept = new std::function<bool()>(std::move(frame));
  // 0: at the display's rate, through requestAnimationFrame. false: main returns normally, so nothing
  // is unwound under the loop's feet.
  emscripten_set_main_loop_arg(browserFrame, kept, 0, false);
}

#else

void runMainLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

#endif

}  // namespace sg
