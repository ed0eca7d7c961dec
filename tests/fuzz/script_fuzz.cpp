// The run-script parser on arbitrary text: a list of commands or a ScriptError, every wait it accepts is
// a finite time the runner can count in frames, and an error shows a short, printable part of the script
// however long or hostile its line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    for (const app::Command& c :
         app::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz")) {
      if (c.kind == app::Command::Kind::Wait)
        fuzz::require(std::isfinite(c.seconds) && c.seconds <= app::kLongestWait);
      if (c.kind == app::Command::Kind::Tap || c.kind == app::Command::Kind::Drag)
        fuzz::require(std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) &&
                      std::isfinite(c.y2));
    }
  } catch (const app::ScriptError& e) {
    const std::string_view message = e.what();
    fuzz::require(message.size() <= 2 * app::kShownWordBytes);
    for (const char c : message) fuzz::require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  }
  return 0;
}
