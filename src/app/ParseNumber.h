#pragma once
// Reads a whole text as one number, for the command line and the scripts.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace app {

// True when all of `text` is one number of type T, stored in `value`.
template <class T>
bool parseNumber(std::string_view text, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    // Through strtod: the web build's standard library has no floating-point from_chars. What strtod
    // takes and from_chars does not (leading blanks, a plus sign, hexadecimal) is refused first.
    const std::string copy(text);
    const std::size_t digits = copy.rfind('-', 0) == 0 ? 1 : 0;
    if (copy.size() == digits ||
        !(std::isdigit(static_cast<unsigned char>(copy[digits])) || copy[digits] == '.' ||
          std::isalpha(static_cast<unsigned char>(copy[digits]))))
      return false;
    if (copy.compare(digits, 2, "0x") == 0 || copy.compare(digits, 2, "0X") == 0) return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    value = static_cast<T>(parsed);
    return true;
  } else {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
  }
}

}  // namespace app
