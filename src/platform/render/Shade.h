#pragma once
// How a renderer draws its colours without changing them: `saturation` blends each colour towards its own
// grey (0 all grey, 1 as painted), `brightness` scales it, then `lift` blends it towards white, as a haze
// fades what stands far off (0 none, 1 all white). Alpha stays as it is. The material (and
// a picture's tint) keeps the colours it was given; only what is drawn changes, so a scene can push a
// figure into the background and bring it back unchanged.
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sg {

struct Shade {
  float brightness = 1.0f;
  float saturation = 1.0f;
  float lift = 0.0f;

  bool operator==(const Shade&) const = default;

  // The grey of a colour: its luma with the weights of sRGB's primaries.
  static float grey(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }
  glm::vec4 apply(const glm::vec4& c) const {
    const glm::vec3 rgb = glm::mix(glm::vec3(grey(glm::vec3(c))), glm::vec3(c), saturation) * brightness;
    return {glm::mix(rgb, glm::vec3(1.0f), lift), c.a};
  }
  // A haze leaves 1 - lift of the differences between colours, those between a piece's facets and
  // between its outline and what lies behind it among them: its round outline may stray as many times
  // farther from its circle before that shows as much (up to 4 times).
  float outlineScale() const { return 1.0f / std::clamp(1.0f - lift, 0.25f, 1.0f); }
};

}  // namespace sg
