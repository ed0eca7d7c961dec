#pragma once
// A parsed run script (see `soulgate --help` for its commands).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace app {

// A script that cannot run; what() names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest a single wait may be: a day of game time.
inline constexpr double kLongestWait = 86400.0;
// The most of a word or path from a script that an error message shows.
inline constexpr std::size_t kShownWordBytes = 200;

struct Command {
  enum class Kind {
    Wait,
    Frames,
    Tap,
    TapObject,
    Drag,
    Swipe,
    Click,
    Key,
    Press,
    Move,
    Release,
    Scene,
    Dump,
    Shot,
    Layout,
    Quit
  };
  Kind kind = Kind::Quit;
  int line = 0;
  double seconds = 0.0;
  int count = 0;                // Frames, Drag and Move frames, Scene index
  sg::Key key = sg::Key::None;  // Key: None for a key without a name of its own
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;  // Click or TapObject path, Shot or Layout file, Swipe direction
};

// Throws ScriptError, naming the line.
std::vector<Command> parseScript(const std::string& source, const std::string& name);
// Throws ScriptError, naming the file: also for a folder, a FIFO or a device, or a file larger than
// sg::kMaxLoadedFileBytes (16 MB).
std::vector<Command> loadScript(const std::filesystem::path& file);
// A word or path from a script as an error message shows it: control characters escaped, and at most
// kShownWordBytes bytes of it.
std::string shownWord(std::string_view text);

}  // namespace app
