#pragma once
// The store's reader of the saved file's text, one JSON object of key to 32-bit integer. An entry that
// cannot be read costs only itself: a value that is not a 32-bit integer (text, a fraction, a number too
// big for any type, a nesting without end), and just as well a key or a value with bytes that are not
// UTF-8 or an escape that is no character (an unpaired \ud800), for which a JSON parser refuses the
// whole document. Only text that is not one object is unreadable as a whole.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sg::prefs_reader {

// An entry not taken as it stands: its key as a log line may show it, why, and what it reads as
// instead (absent: it is dropped).
struct Unreadable {
  std::string key;
  std::string why;
  std::optional<int> readsAs;
};

struct Contents {
  std::map<std::string, int> values;
  std::vector<Unreadable> unreadable;
};

// Reads the entries of `text` into `out`; an entry below its key's floor reads as the floor. Returns
// false with `problem` set (and `out` left incomplete) when the text is not one JSON object.
bool read(std::string_view text, const std::map<std::string, int>& floors, Contents& out,
          std::string& problem);

// `text` as a log line may show it: at most about `limit` bytes, with "..." where it was cut, control
// characters and bytes that are not UTF-8 written as \xNN.
std::string shown(std::string_view text, std::size_t limit = 60);

}  // namespace sg::prefs_reader
