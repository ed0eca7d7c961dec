#pragma once
// Collects log lines in a test instead of printing them, for as long as it lives: a
// StaticState::resetAll() in between (as every SetUp does) puts it back, and its end restores stderr.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace sg {

struct LoggedLine {
  log::Level level;
  std::string message;
};

class LogCapture {
 public:
  LogCapture() {
    install();  // first, so the log's own reset is registered before ours and runs before it
    token_ = StaticState::add([this] { install(); });
  }
  ~LogCapture() {
    StaticState::remove(token_);
    log::setSink(nullptr);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // How many lines of this level contain every one of the parts (all of that level without parts).
  std::size_t count(log::Level level, std::initializer_list<std::string> parts = {}) const {
    std::size_t n = 0;
    for (const auto& line : lines) {
      if (line.level != level) continue;
      bool all = true;
      for (const auto& part : parts) all = all && line.message.find(part) != std::string::npos;
      n += all ? 1 : 0;
    }
    return n;
  }
  // Whether some line of this level contains every one of the parts.
  bool has(log::Level level, std::initializer_list<std::string> parts) const {
    return count(level, parts) > 0;
  }

  std::vector<LoggedLine> lines;

 private:
  void install() {
    log::setSink([this](log::Level level, std::string_view message) {
      lines.push_back({level, std::string(message)});
    });
  }

  int token_ = 0;
};

}  // namespace sg
