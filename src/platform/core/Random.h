#pragma once
// The one shared random generator of the game. Every draw of the game goes through it, so a seed
// (from --seed, or a reseed by game code) makes a run repeatable.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sg {

class Random {
 public:
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive]; both bounds can come out.
  static float range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
  static void seed(int seed);
  // An opaque colour whose hue, saturation and value lie within the bounds (each in [0, 1]).
  static glm::vec4 colorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                            float valueMin, float valueMax);
};

// h, s, v in [0, 1] (hue wraps), returns r, g, b in [0, 1].
glm::vec3 hsvToRgb(float h, float s, float v);

}  // namespace sg
