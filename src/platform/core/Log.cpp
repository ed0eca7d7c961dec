#include "Log.h"

#include <algorithm>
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

std::string formatLine(Level level, std::string_view message) {
  std::string line = "[";
  line += levelName(level);
  line += "] ";
  line += printable(message);
  line += '\n';
  return line;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr std::string_view kCut = "...";
  const std::size_t room = limit < kCut.size() ? 0 : limit - kCut.size();
  std::string out;
  std::size_t fits = 0;  // the length of `out` up to the last whole character that leaves room for kCut
  for (std::size_t i = 0; i < text.size() && out.size() <= limit;) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u == '\n') {
      out += "\\n";
    } else if (u == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      out += {'\\', 'x', kHex[u >> 4], kHex[u & 0xf]};
    } else {
      // A UTF-8 character goes whole or not at all.
      std::size_t end = i + 1;
      if (u >= 0xc0)
        while (end < text.size() && end - i < 4 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
          ++end;
      out.append(text.substr(i, end - i));
      i = end;
      if (out.size() <= room) fits = out.size();
      continue;
    }
    ++i;
    if (out.size() <= room) fits = out.size();
  }
  if (out.size() > limit) {
    out.resize(fits);
    out += kCut.substr(0, std::min(kCut.size(), limit));
  }
  return out;
}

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
