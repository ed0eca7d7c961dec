#pragma once
// A bar filled from the left in proportion to value between minValue and maxValue (display only).
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace sg {

class Slider : public Component {
 public:
  static const ComponentType& staticType();

  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  glm::vec4 backgroundColor{0.2f, 0.2f, 0.25f, 1.0f};
  glm::vec4 fillColor{0.95f, 0.75f, 0.2f, 1.0f};

  void setValue(float v);  // clamped to the range
  float normalized() const;
};

}  // namespace sg
