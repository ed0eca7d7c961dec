#pragma once
// The fixed palette the scripted souls are dressed in. Each colour is defined by its HSV triple and
// converted to RGB (alpha 1) once, before first use. `gray` is a light warm tint, not a neutral grey.
#include <glm/vec4.hpp>

#include "platform/core/Random.h"

class ColorsBase {
  // Declared first: the colours below are initialised with it.
  static glm::vec4 fromHsv(float h, float s, float v) { return glm::vec4(sg::hsvToRgb(h, s, v), 1.0f); }

 public:
  ColorsBase() = delete;

  static inline const glm::vec4 white = fromHsv(0.0784f, 0.011f, 1.0f);
  static inline const glm::vec4 black = fromHsv(0.63f, 0.011f, 0.064f);
  static inline const glm::vec4 gray = fromHsv(0.0784f, 0.3f, 1.0f);
  static inline const glm::vec4 red = fromHsv(0.0f, 0.73f, 1.0f);
  static inline const glm::vec4 orange = fromHsv(0.091f, 0.73f, 1.0f);
  static inline const glm::vec4 yellow = fromHsv(0.14f, 0.73f, 1.0f);
  static inline const glm::vec4 lightYellow = fromHsv(0.14f, 0.52f, 1.0f);
  static inline const glm::vec4 green = fromHsv(0.222f, 0.73f, 1.0f);
  static inline const glm::vec4 blue = fromHsv(0.64f, 0.73f, 1.0f);
  static inline const glm::vec4 purple = fromHsv(0.77f, 0.63f, 0.9f);
  static inline const glm::vec4 brown = fromHsv(0.1f, 0.66f, 0.24f);
};
