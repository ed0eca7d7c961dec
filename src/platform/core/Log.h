#pragma once
// The debug log: one line per message on stderr, never stdout (stdout carries the state dump).
#include <functional>
#include <string>
#include <string_view>

namespace sg::log {

enum class Level { Info, Warning, Error };

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(Level level, std::string_view message);

// Tests capture the log instead of reading stderr. Passing an empty function restores stderr.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

}  // namespace sg::log
