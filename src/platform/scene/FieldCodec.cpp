#include "FieldCodec.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "World.h"
#include "platform/core/JsonText.h"

namespace sg {

namespace codec {

void fail(const std::string& expected, const json& got) {
  throw FieldError("expected " + expected + ", got " + previewJson(got, 60));
}

void checkRange(long long value, IntRange range, const json& got) {
  if (value >= range.min && value <= range.max) return;
  if (range.max == std::numeric_limits<int>::max())
    fail("an integer of at least " + std::to_string(range.min), got);
  fail("an integer from " + std::to_string(range.min) + " to " + std::to_string(range.max), got);
}

float toFloat(const json& j, const std::string& expected) {
  if (!j.is_number()) fail(expected, j);
  const double d = j.get<double>();
  // Converting a double beyond a float's range is undefined; such a value is no use to any field.
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
    fail(expected + " within a float's range", j);
  // NaN does not get here: it compares false, which the negated test turns into a failure.
  return float(d);
}

std::string pathOf(Id object) {
  GameObject* o = World::exists() ? World::current().object(object) : nullptr;
  return o ? o->path() : std::string();
}

}  // namespace codec

void FieldCodec<int>::load(int& v, const json& j, LoadContext&) {
  // Unsigned first: the library counts an unsigned number as an integer too, and read as a signed one
  // 18446744073709551615 would be -1.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u <= uint64_t(std::numeric_limits<int>::max())) {
      v = int(u);
      return;
    }
  } else if (j.is_number_integer()) {
    const auto i = j.get<int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
      v = int(i);
      return;
    }
  }
  codec::fail("a 32-bit integer", j);
}

void FieldCodec<glm::quat>::load(glm::quat& v, const json& j, LoadContext& ctx) {
  glm::vec3 euler;
  FieldCodec<glm::vec3>::load(euler, j, ctx);
  v = glm::quat(glm::radians(euler));
}

json FieldCodec<glm::quat>::save(const glm::quat& v) {
  // The y angle comes back between -90 and 90, so a loaded [0, 120, 0] is dumped as other angles
  // for the same rotation.
  return FieldCodec<glm::vec3>::save(glm::degrees(glm::eulerAngles(v)));
}

}  // namespace sg
