#include "JsonText.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace sg {
namespace {

using Json = nlohmann::json;

// What a container nested too deep becomes in OutOfRange::AsText, as JSON text.
constexpr std::string_view kTooDeepText = "\"(nested too deep)\"";

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether a number token is beyond the range of a double (the library refuses those outright).
bool overflows(std::string_view token) {
  const std::string copy(token);
  return !std::isfinite(std::strtod(copy.c_str(), nullptr));
}

// The end of the container that opens at `start`, past its closing bracket; npos when it never closes.
std::size_t containerEnd(std::string_view text, std::size_t start) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// The text with every number too big for a double turned into a string of its digits, and every
// container nested deeper than the limit into a string saying so: the document keeps its shape and
// each such value becomes one that its reader refuses by itself.
std::string outOfRangeAsText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  int depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) {
        out += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '[' || c == '{') {
      if (depth == kMaxJsonDepth) {
        // One that never closes is left for the parser to refuse.
        const std::size_t end = containerEnd(text, i);
        if (end != std::string_view::npos) {
          out += kTooDeepText;
          i = end;
          continue;
        }
      }
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '"') {
      inString = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i;
      while (end < text.size() && isNumberChar(text[end])) ++end;
      const std::string_view token = text.substr(i, end - i);
      if (overflows(token)) {
        out += '"';
        out += token;
        out += '"';
      } else {
        out += token;
      }
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// Where the parser is in the document, kept up to date from its callbacks: one frame per open object or
// array, with the key being read, the index of the element, and the "name" or "component" of an object
// once seen, so an error can say which object and which field it met.
class Place {
 public:
  void open(bool array) {
    // Refused before the container counts as an element of the one it is in: the place then names it,
    // the element that array reads now.
    if (frames_.size() >= std::size_t(kMaxJsonDepth))
      throw JsonError(describe("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"));
    countElement();
    frames_.push_back({array, 0, {}, {}});
  }
  void close() {
    if (!frames_.empty()) frames_.pop_back();
  }
  void key(const Json& k) {
    if (!frames_.empty() && k.is_string()) frames_.back().key = k.get<std::string>();
  }
  void value(const Json& v) {
    countElement();
    if (frames_.empty() || frames_.back().array || !v.is_string()) return;
    Frame& f = frames_.back();
    if (f.key == "name" || f.key == "component") f.name = previewJson(v, 40);
  }

  std::string describe(const std::string& why) const {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      std::string piece;
      if (f.array) {
        // Elements are counted as they start (containers) or end (values): the innermost array is
        // reading the element after those counted, any other one is inside its last counted element.
        const long index = i + 1 == frames_.size() ? f.elements : f.elements - 1;
        if (index >= 0) piece = "[" + std::to_string(index) + "]";
      } else {
        if (!f.name.empty()) piece += " " + f.name;
        if (!f.key.empty()) piece += "." + f.key;
      }
      pieces.push_back(std::move(piece));
    }
    // A deep place shows its first and last steps only.
    if (pieces.size() > 12) {
      pieces.erase(pieces.begin() + 4, pieces.end() - 6);
      pieces.insert(pieces.begin() + 4, "...");
    }
    std::string where;
    for (const auto& p : pieces) where += p;
    const std::string shownWhy = why.size() > 200 ? why.substr(0, 160) + "..." : why;
    if (!where.empty() && where.front() == '.') where.erase(0, 1);
    return where.empty() ? shownWhy : "at " + where + ": " + shownWhy;
  }

 private:
  struct Frame {
    bool array;
    long elements;
    std::string key;
    std::string name;
  };
  void countElement() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().elements;
  }
  std::vector<Frame> frames_;
};

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string plainMessage(const Json::exception& e) {
  std::string text = e.what();
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
  }
  return text;
}

void preview(const Json& v, std::string& out, std::size_t limit, int depth) {
  constexpr int kShownDepth = 3;
  if (v.is_array() || v.is_object()) {
    const bool array = v.is_array();
    if (v.empty()) {
      out += array ? "[]" : "{}";
      return;
    }
    if (depth >= kShownDepth) {
      out += array ? "[...]" : "{...}";
      return;
    }
    out += array ? '[' : '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (out.size() > limit) {
        out += "...";
        return;
      }
      if (!first) out += ',';
      first = false;
      if (!array) {
        out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ':';
      }
      preview(it.value(), out, limit, depth + 1);
    }
    out += array ? ']' : '}';
    return;
  }
  if (v.is_string() && v.get_ref<const std::string&>().size() > limit) {
    out += Json(v.get_ref<const std::string&>().substr(0, limit))
               .dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Json parseJson(std::string_view text, OutOfRange outOfRange) {
  std::string rewritten;
  if (outOfRange == OutOfRange::AsText) {
    rewritten = outOfRangeAsText(text);
    text = rewritten;
  }
  Place place;
  auto follow = [&place](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        place.open(false);
        break;
      case Json::parse_event_t::array_start:
        place.open(true);
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        place.close();
        break;
      case Json::parse_event_t::key:
        place.key(parsed);
        break;
      case Json::parse_event_t::value:
        place.value(parsed);
        break;
    }
    return true;
  };
  try {
    return Json::parse(text, follow);
  } catch (const Json::exception& e) {
    throw JsonError(place.describe(plainMessage(e)));
  }
}

bool isTooBigNumber(const Json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || (text.front() != '-' && !(text.front() >= '0' && text.front() <= '9'))) return false;
  for (const char c : text)
    if (!isNumberChar(c)) return false;
  return overflows(text);
}

std::string previewJson(const Json& value, std::size_t limit) {
  std::string out;
  preview(value, out, limit, 0);
  if (out.size() > limit) out = out.substr(0, limit > 3 ? limit - 3 : 0) + "...";
  return out;
}

}  // namespace sg
