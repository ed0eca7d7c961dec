#include "PrefsReader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace sg::prefs_reader {
namespace {

using Json = nlohmann::json;
constexpr std::size_t kNone = std::string_view::npos;

// The length of the UTF-8 sequence that starts at `at`, or 0 when none does (a stray continuation byte,
// an overlong form, a surrogate, a code point beyond U+10FFFF, a cut sequence).
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = byte(at);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// A short description of a value that is not a 32-bit integer, for the warning.
std::string describe(const Json& value) {
  if (isTooBigNumber(value)) return value.get<std::string>().substr(0, 40) + ", a number too big to read";
  if (value.is_number_integer()) return "an integer out of range";
  if (value.is_structured()) return std::string("an ") + value.type_name();
  return previewJson(value, 40);
}

bool asInt32(const Json& value, int& out) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMax)) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (value.is_number_integer()) {
    const auto i = value.get<std::int64_t>();
    if (i < kMin || i > kMax) return false;
    out = static_cast<int>(i);
    return true;
  }
  // A whole number written with a fraction or an exponent (150.0, 1e3) is that integer.
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!(d >= kMin && d <= kMax) || d != std::trunc(d)) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

// Takes one parsed entry: a 32-bit integer, raised to its key's floor, or a value that is dropped.
void take(const std::string& key, const Json& value, const std::map<std::string, int>& floors,
          Contents& out) {
  int number = 0;
  if (!asInt32(value, number)) {
    out.unreadable.push_back(
        {shown(key), "is not a 32-bit integer (found " + describe(value) + ")", std::nullopt});
    return;
  }
  if (const auto floor = floors.find(key); floor != floors.end() && number < floor->second) {
    out.unreadable.push_back(
        {shown(key),
         "holds " + std::to_string(number) + ", below its least value " + std::to_string(floor->second),
         floor->second});
    number = floor->second;
  }
  out.values[key] = number;
}

// One entry as it stands in the text: the key's token, quotes included, and the value's text.
struct RawEntry {
  std::string_view key;
  std::string_view value;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end (past the closing quote) of the string token that opens at `at`; kNone when it never closes.
std::size_t stringEnd(std::string_view text, std::size_t at) {
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      return i + 1;
  }
  return kNone;
}

// Splits the text of one object into its entries without reading a key or a value, so that one which
// cannot be read costs only its own entry. False when the text is not one object.
bool splitEntries(std::string_view text, std::vector<RawEntry>& entries) {
  std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a byte order mark, as JSON readers allow
  const auto skipSpace = [&] {
    while (i < text.size() && isSpace(text[i])) ++i;
  };
  const auto at = [&](char c) { return i < text.size() && text[i] == c; };
  skipSpace();
  if (!at('{')) return false;
  ++i;
  skipSpace();
  bool open = !at('}');
  if (!open) ++i;
  while (open) {
    if (!at('"')) return false;
    const std::size_t keyEnd = stringEnd(text, i);
    if (keyEnd == kNone) return false;
    const std::string_view key = text.substr(i, keyEnd - i);
    i = keyEnd;
    skipSpace();
    if (!at(':')) return false;
    ++i;
    skipSpace();
    // The value runs to the first comma or closing brace outside its own strings and brackets.
    const std::size_t valueStart = i;
    int depth = 0;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        const std::size_t end = stringEnd(text, i);
        if (end == kNone) return false;
        i = end - 1;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if ((c == ']' || c == '}') && depth > 0) {
        --depth;
      } else if ((c == ',' || c == '}') && depth == 0) {
        break;
      }
    }
    if (i >= text.size()) return false;
    std::size_t valueEnd = i;
    while (valueEnd > valueStart && isSpace(text[valueEnd - 1])) --valueEnd;
    entries.push_back({key, text.substr(valueStart, valueEnd - valueStart)});
    open = text[i++] == ',';
    skipSpace();
  }
  skipSpace();
  return i == text.size();
}

// Reads one entry on its own: a key or a value that cannot be read drops the entry.
void readEntry(const RawEntry& raw, const std::map<std::string, int>& floors, Contents& out) {
  const std::string_view keyText = raw.key.substr(1, raw.key.size() - 2);
  std::string key;
  try {
    key = parseJson(raw.key).get<std::string>();
  } catch (const JsonError& e) {
    out.unreadable.push_back({shown(keyText),
                              isUtf8(keyText)
                                  ? "is a key that is not valid JSON text (" + shown(e.what(), 120) + ")"
                                  : "is a key that is not UTF-8 text",
                              std::nullopt});
    return;
  }
  // A JSON reader takes a NUL byte for the end of its text, which would read "12\0\0" (a block of a
  // file that a crash left zeroed) as 12.
  if (raw.value.find('\0') != kNone) {
    out.unreadable.push_back({shown(key), "holds a NUL byte", std::nullopt});
    return;
  }
  Json value;
  try {
    value = parseJson(raw.value, OutOfRange::AsText);
  } catch (const JsonError& e) {
    out.unreadable.push_back({shown(key),
                              isUtf8(raw.value)
                                  ? "holds text that is not valid JSON (" + shown(e.what(), 120) + ")"
                                  : "holds text that is not UTF-8",
                              std::nullopt});
    return;
  }
  take(key, value, floors, out);
}

}  // namespace

bool read(std::string_view text, const std::map<std::string, int>& floors, Contents& out,
          std::string& problem) {
  // Bad text in one entry fails the whole document (and a NUL byte ends it early, see readEntry): such a
  // text is read entry by entry.
  const auto byEntry = [&](const std::string& whyNot) {
    std::vector<RawEntry> entries;
    if (!splitEntries(text, entries)) {
      problem = "it is not valid JSON: " + shown(whyNot, 300);
      return false;
    }
    for (const RawEntry& entry : entries) readEntry(entry, floors, out);
    return true;
  };
  if (text.find('\0') != kNone) return byEntry("it holds a NUL byte");
  Json doc;
  try {
    doc = parseJson(text, OutOfRange::AsText);
  } catch (const JsonError& e) {
    return byEntry(e.what());
  }
  if (!doc.is_object()) {
    problem = std::string("it holds a JSON ") + doc.type_name() + " where an object belongs";
    return false;
  }
  for (const auto& [key, value] : doc.items()) take(key, value, floors, out);
  return true;
}

std::string shown(std::string_view text, std::size_t limit) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size() && out.size() < limit) {
    const std::size_t n = sequenceLength(text, i);
    const auto c = static_cast<unsigned char>(text[i]);
    if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace sg::prefs_reader
