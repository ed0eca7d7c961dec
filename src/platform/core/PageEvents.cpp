/*
 * Carries calls both ways between the game and the web page around it. The game stores its
 * handlers in one shared record, and the exported C functions run them when the page's script
 * calls. The other way, the game calls hooks on the page's Module object, skipping one that isn't
 * defined; outside Emscripten these bodies are empty.
 */
#include "PageEvents.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// Keeps the linker from dropping functions that only the page's script calls.
#define SOULGATE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define SOULGATE_EXPORT
#endif

#include "platform/core/Log.h"

namespace sg::page {
namespace {

struct Handlers {
  std::function<void()> hidden;
  std::function<void()> shown;
  std::function<std::string()> dump;
  // Owns the text whose pointer soulgate_page_dump() returns.
  std::string lastDump;
};

Handlers& handlers() {
  static Handlers* instance = new Handlers();
  return *instance;
}

// A failure must not escape into the page's event handler, which cannot do anything about it.
void call(const std::function<void()>& handler, const char* what) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& e) {
    log::error(std::string("While the page was ") + what + ": " + e.what());
  }
}

}  // namespace

void setVisibilityHandlers(std::function<void()> hidden, std::function<void()> shown) {
  handlers().hidden = std::move(hidden);
  handlers().shown = std::move(shown);
}

void setDumpSource(std::function<std::string()> dump) { handlers().dump = std::move(dump); }

void sceneStarted([[maybe_unused]] int buildIndex) {
#ifdef __EMSCRIPTEN__
  EM_ASM(
      {
        if (Module.soulgateSceneStarted) Module.soulgateSceneStarted($0);
      },
      buildIndex);
#endif
}

void firstFrameShown() {
#ifdef __EMSCRIPTEN__
  // The page marks the time, for the load-to-first-frame figure.
  EM_ASM(if (Module.soulgateFirstFrame) Module.soulgateFirstFrame(););
#endif
}

void waitForFiles([[maybe_unused]] const std::vector<std::string>& files) {
#ifdef __EMSCRIPTEN__
  // One path per line: a.png and b.png become "a.png\nb.png\n", an empty list an empty string.
  std::string lines;
  for (const auto& f : files) lines += f + "\n";
  EM_ASM(
      {
        if (Module.soulgateWaitFor) Module.soulgateWaitFor(UTF8ToString($0));
      },
      lines.c_str());
#endif
}

}  // namespace sg::page

extern "C" {

SOULGATE_EXPORT void soulgate_page_hidden() { sg::page::call(sg::page::handlers().hidden, "hidden"); }

SOULGATE_EXPORT void soulgate_page_shown() { sg::page::call(sg::page::handlers().shown, "shown"); }

SOULGATE_EXPORT const char* soulgate_page_dump() {
  auto& h = sg::page::handlers();
  // Cleared first, so a dump that throws gives the page an empty string, not the previous dump.
  h.lastDump.clear();
  try {
    if (h.dump) h.lastDump = h.dump();
  } catch (const std::exception& e) {
    sg::log::error(std::string("No state dump for the page: ") + e.what());
  }
  return h.lastDump.c_str();
}
}
