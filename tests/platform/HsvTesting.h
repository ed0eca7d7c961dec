#pragma once
// Hue, saturation and value (each 0 to 1) of an RGB colour: the inverse of Random's HSV colours, for
// checking a drawn colour against the bounds it was drawn in.
#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sg::testing {

inline glm::vec3 rgbToHsv(glm::vec3 c) {
  const float high = std::max({c.r, c.g, c.b});
  const float low = std::min({c.r, c.g, c.b});
  const float delta = high - low;
  float h = 0.f;
  if (delta > 0.f) {
    if (high == c.r) {
      h = std::fmod((c.g - c.b) / delta + 6.f, 6.f);
    } else if (high == c.g) {
      h = (c.b - c.r) / delta + 2.f;
    } else {
      h = (c.r - c.g) / delta + 4.f;
    }
    h /= 6.f;
  }
  return {h, high > 0.f ? delta / high : 0.f, high};
}
// The colour's alpha is left out.
inline glm::vec3 rgbToHsv(const glm::vec4& c) { return rgbToHsv(glm::vec3(c)); }

}  // namespace sg::testing
