/*
 * Reads one JSON object key by key, checking types and ranges, and turns each problem into a
 * SongError carrying the file and the path of the value. Every lookup goes through find(), which
 * records the key; finish() compares that record with the keys present to catch misspelled ones.
 * Callers therefore read everything they know first and call finish() last.
 */
#include "synth/ObjectReader.h"

#include <sstream>

#include "synth/SongError.h"

namespace sg::synth {

namespace {

std::string formatNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

ObjectReader::ObjectReader(const nlohmann::json& value, std::string file, std::string where)
    : value_(value), file_(std::move(file)), where_(std::move(where)) {
  if (!value_.is_object()) throw SongError(file_, where_, "expected an object, got " + describe(value_));
}

const nlohmann::json* ObjectReader::find(std::string_view key) {
  // Recorded even when the key is absent, so finish() can list it among the known ones. A key set
  // to null counts as present, so the typed readers refuse it instead of using their fallback.
  asked_.emplace(key);
  const auto found = value_.find(key);
  return found == value_.end() ? nullptr : &*found;
}

const nlohmann::json& ObjectReader::require(std::string_view key) {
  const nlohmann::json* value = find(key);
  // Reported at the object's own path, since the missing key has no value to point at.
  if (!value) throw SongError(file_, where_, "missing \"" + std::string(key) + "\"");
  return *value;
}

std::optional<double> ObjectReader::optionalNumber(std::string_view key, double min, double max) {
  const nlohmann::json* value = find(key);
  if (!value) return std::nullopt;
  if (!value->is_number()) fail(key, "expected a number, got " + describe(*value));
  const double number = value->get<double>();
  // Written as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(number >= min && number <= max)) {
    fail(key,
         formatNumber(number) + " is out of range (" + formatNumber(min) + " to " + formatNumber(max) + ")");
  }
  return number;
}

// The fallback is returned as it is, without a range check, so it may lie outside min and max to
// mark an absent key.
double ObjectReader::number(std::string_view key, double fallback, double min, double max) {
  return optionalNumber(key, min, max).value_or(fallback);
}

int ObjectReader::integer(std::string_view key, int fallback, int min, int max) {
  const nlohmann::json* value = find(key);
  // Refuses any number stored as floating point, even 4.0, before number() could cut off its
  // fraction. The range check in number() then keeps a value from the file within int for the
  // cast.
  if (value && !value->is_number_integer() && !value->is_number_unsigned()) {
    fail(key, "expected a whole number, got " + describe(*value));
  }
  return static_cast<int>(number(key, fallback, min, max));
}

bool ObjectReader::boolean(std::string_view key, bool fallback) {
  const nlohmann::json* value = find(key);
  if (!value) return fallback;
  if (!value->is_boolean()) fail(key, "expected true or false, got " + describe(*value));
  return value->get<bool>();
}

std::string ObjectReader::text(std::string_view key, const std::string& fallback) {
  const nlohmann::json* value = find(key);
  if (!value) return fallback;
  if (!value->is_string()) fail(key, "expected a string, got " + describe(*value));
  return value->get<std::string>();
}

std::optional<ObjectReader> ObjectReader::object(std::string_view key) {
  const nlohmann::json* value = find(key);
  if (!value) return std::nullopt;
  // The nested reader carries the longer path, so its errors name the full route. This object's
  // finish() does not look inside it; the nested reader needs its own call.
  return ObjectReader(*value, file_, pathOf(key));
}

void ObjectReader::finish() const {
  for (const auto& [key, value] : value_.items()) {
    // A "comment" key is accepted in any object without being asked for.
    if (key == "comment" || asked_.contains(key)) continue;
    std::string known;
    for (const std::string& name : asked_) known += (known.empty() ? "" : ", ") + name;
    fail(key, "unknown key (known here: " + known + ")");
  }
}

std::string ObjectReader::pathOf(std::string_view key) const {
  // At the top level the path is just the key; within "echo", the key "mix" becomes "echo.mix".
  return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
}

void ObjectReader::fail(std::string_view key, const std::string& problem) const {
  // Always throws, and the readers rely on that: they use the value right after their check
  // without returning.
  throw SongError(file_, pathOf(key), problem);
}

std::string ObjectReader::describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
      // Long strings are cut: the message should point at the value, not repeat a whole bar of notes.
      std::string text = value.get<std::string>();
      // The limit counts bytes: 24 pass whole, while 25 become 21 and three dots, 24 again.
      if (text.size() > 24) text = text.substr(0, 21) + "...";
      return "the string \"" + text + "\"";
    }
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    // Numbers end up here, whether signed, unsigned or floating point, and are printed as JSON
    // writes them.
    default:
      return "the number " + value.dump();
  }
}

}  // namespace sg::synth
