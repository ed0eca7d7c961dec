#pragma once
// Reads the fields of one JSON object of a song file, checking each one's type and range, and names
// the file and the field's path in every error. finish() rejects keys nobody asked for, so a typo such
// as "atack" is an error instead of a silently ignored setting. A "comment" key is allowed anywhere.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sg::synth {

class ObjectReader {
 public:
  // `value` must outlive the reader. `where` is the object's path in the file ("" for the top).
  ObjectReader(const nlohmann::json& value, std::string file, std::string where);

  // The field, or nothing when absent.
  const nlohmann::json* find(std::string_view key);
  // The field; an error when absent.
  const nlohmann::json& require(std::string_view key);

  double number(std::string_view key, double fallback, double min, double max);
  std::optional<double> optionalNumber(std::string_view key, double min, double max);
  int integer(std::string_view key, int fallback, int min, int max);
  bool boolean(std::string_view key, bool fallback);
  std::string text(std::string_view key, const std::string& fallback);
  // A reader for the nested object under `key`, or nothing when absent.
  std::optional<ObjectReader> object(std::string_view key);

  // Throws on any key that was not asked for.
  void finish() const;

  // The path of a field of this object, for error messages.
  std::string pathOf(std::string_view key) const;
  [[noreturn]] void fail(std::string_view key, const std::string& problem) const;

  // The JSON type of a value in words ("a string", "an array").
  static std::string describe(const nlohmann::json& value);

 private:
  const nlohmann::json& value_;
  std::string file_;
  std::string where_;
  std::set<std::string, std::less<>> asked_;
};

}  // namespace sg::synth
