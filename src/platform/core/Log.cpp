#include "Log.h"

#include <cstdio>
#include <mutex>

#include "StaticState.h"

namespace sg::log {
namespace {

struct State {
  std::mutex mutex;
  Sink sink;
};

// Never destroyed, so statics may still log while the program shuts down.
State& state() {
  static State* instance = [] {
    auto* s = new State();
    // A test that forgets to restore the sink must not leave later code writing into its dead capture.
    StaticState::add([s] {
      std::lock_guard lock(s->mutex);
      s->sink = nullptr;
    });
    return s;
  }();
  return *instance;
}

const char* levelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

// One message is one line, and text from files or players cannot drive the terminal: control characters
// are shown as \n, \t or \xNN.
std::string formatLine(Level level, std::string_view message) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string line = "[";
  line += levelName(level);
  line += "] ";
  for (char c : message) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\t') {
      line += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      line += "\\x";
      line += kHex[u >> 4];
      line += kHex[u & 0xf];
    } else {
      line += c;
    }
  }
  line += '\n';
  return line;
}

}  // namespace

void write(Level level, std::string_view message) {
  Sink sink;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    sink = s.sink;
  }
  // Called outside the lock, so a sink may log or replace itself.
  if (sink) {
    sink(level, message);
    return;
  }
  // One call per line so lines from several threads never interleave.
  const std::string line = formatLine(level, message);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void info(std::string_view message) { write(Level::Info, message); }
void warning(std::string_view message) { write(Level::Warning, message); }
void error(std::string_view message) { write(Level::Error, message); }

void setSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

}  // namespace sg::log
