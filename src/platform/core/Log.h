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

// `text` as one line that cannot drive a terminal, for messages that show text from files or players:
// control characters as \n, \t or \xNN, and no more than `limit` bytes, cut with "..." between two
// characters.
std::string printable(std::string_view text, std::size_t limit = std::string_view::npos);

// Tests capture the log instead of reading stderr. Passing an empty function restores stderr.
using Sink = std::function<void(Level, std::string_view)>;
void setSink(Sink sink);

}  // namespace sg::log
