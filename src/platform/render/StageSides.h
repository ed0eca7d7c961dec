#pragma once
// What a scene shows beside its stage on a window wider than a portrait tablet (see Stage): its picture
// stretched over each side, mirrored on the right so its inner edge always meets the stage, over a
// plain colour. One per scene; without one the sides show the first camera's clear colour.
#include <glm/vec4.hpp>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

namespace sg {

class StageSides : public Component {
 public:
  static const ComponentType& staticType();

  SpriteRef sprite;  // drawn with its right edge towards the stage
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace sg
