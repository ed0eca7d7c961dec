#pragma once
// Command-line options of the soulgate program.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/window/AntiAliasing.h"

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool debug = false;     // the frame-rate label and the touch indicator over every scene
  bool realtime = false;  // a scripted window run keeps to the clock
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> prefs;
  std::optional<std::filesystem::path> settings;
  std::optional<int> seed;
  std::optional<double> frameSeconds;
  // Whether the gate pauses when the window loses the keyboard; unset: in an interactive run only, as
  // a scripted run is a test, whose window a bare X server hands the keyboard to and from at random.
  std::optional<bool> focusPause;
  int width = 540;
  int height = 960;
  int scene = 0;
  sg::RenderOptions render;  // --aa and --debug-overdraw
};

// Throws std::invalid_argument with a message for the user on a bad command line.
Options parseOptions(int argc, const char* const* argv);
std::string usage();

}  // namespace app
