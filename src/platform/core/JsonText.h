#pragma once
// Reading the game's JSON files (scenes, templates, settings, the saved state) so that no file, however
// hostile, can crash the game or fail without saying where: nesting is bounded, a number too big for a
// double is an error with a place (or, for the saved state, a value of its own), and messages that show
// a value show a short, bounded preview of it.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// Deeper than any file we write (scenes nest objects about ten deep, two levels each), shallow enough
// that code walking a document recursively never runs out of stack.
inline constexpr int kMaxJsonDepth = 100;

// Text that is not a document we can read. what() says where: the place in the document being read when
// it failed ("objects[2] 'Canvas'.components[0] 'Text'.size") and why.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class OutOfRange {
  Fail,    // a number beyond the range of a double, or nesting deeper than the limit, is an error
  AsText,  // such a number becomes a string of its digits, such a container the string "(nested too
           // deep)": the document still parses and one bad value costs only its own key
};

// Parses `text`; throws JsonError for a syntax error and (unless asked otherwise) for a nesting deeper
// than kMaxJsonDepth or a number too big for a double.
nlohmann::json parseJson(std::string_view text, OutOfRange outOfRange = OutOfRange::Fail);

// True for a string that parseJson made from a number too big for a double.
bool isTooBigNumber(const nlohmann::json& value);

// At most about `limit` characters of the value as JSON, with "..." where it was cut; containers deeper
// than a few levels show as [...] or {...}. Never walks more of the value than it shows.
std::string previewJson(const nlohmann::json& value, std::size_t limit = 60);

}  // namespace sg
