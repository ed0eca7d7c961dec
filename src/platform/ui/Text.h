#pragma once
// Text inside its UiRect, word-wrapped to the rectangle's width. `fontSize` is in reference units.
#include <glm/vec4.hpp>
#include <string>

#include "TextAlign.h"
#include "platform/scene/Component.h"

namespace sg {

class Text : public Component {
 public:
  static const ComponentType& staticType();

  std::string text;
  float fontSize = 48.0f;
  glm::vec4 color{0.1f, 0.1f, 0.12f, 1.0f};
  TextAlign alignment = TextAlign::Center;
};

}  // namespace sg
