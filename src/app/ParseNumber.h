#pragma once
// Reads a whole text as one number, for the command line and the scripts.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace app {

// Reads all of `text` as one number of type T into `value`: std::errc() when it is one,
// std::errc::result_out_of_range when it is a number that T cannot hold, std::errc::invalid_argument
// for anything else.
template <class T>
std::errc readNumber(std::string_view text, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    // Through strtod: the web build's standard library has no floating-point from_chars. What strtod
    // takes and from_chars does not (leading blanks, a plus sign, hexadecimal) is refused first.
    const std::string copy(text);
    const std::size_t digits = copy.rfind('-', 0) == 0 ? 1 : 0;
    if (copy.size() == digits ||
        !(std::isdigit(static_cast<unsigned char>(copy[digits])) || copy[digits] == '.' ||
          std::isalpha(static_cast<unsigned char>(copy[digits]))))
      return std::errc::invalid_argument;
    if (copy.compare(digits, 2, "0x") == 0 || copy.compare(digits, 2, "0X") == 0)
      return std::errc::invalid_argument;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::errc::invalid_argument;
    if (errno == ERANGE) return std::errc::result_out_of_range;
    value = static_cast<T>(parsed);
    return std::errc();
  } else {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ptr != end) return std::errc::invalid_argument;
    return ec;
  }
}

// True when all of `text` is one number of type T, stored in `value`.
template <class T>
bool parseNumber(std::string_view text, T& value) {
  return readNumber(text, value) == std::errc();
}

// Why `text` is not a number of type T ("is not a number", "is too big", "is too small"), or "" when it
// is one, stored in `value`.
template <class T>
std::string numberProblem(std::string_view text, T& value) {
  const std::errc result = readNumber(text, value);
  if (result == std::errc()) return {};
  if (result != std::errc::result_out_of_range) return "is not a number";
  if constexpr (std::is_floating_point_v<T>) {
    // strtod's range error is also a number too close to zero for a double.
    const std::string copy(text);
    if (std::abs(std::strtod(copy.c_str(), nullptr)) < 1.0) return "is too close to zero";
  }
  return text.rfind('-', 0) == 0 ? "is too small" : "is too big";
}

}  // namespace app
