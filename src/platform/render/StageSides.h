#pragma once
// What a scene shows beside its stage on a window wider than a portrait tablet (see Stage): its picture
// over each side, mirrored on the right so its inner edge always meets the stage, over a plain colour.
// The picture is as high as the window; with a `width` (its width over its height) it keeps its shape
// and runs from the stage's edge outwards, cut at the window's, so that what it draws meets the stage's
// edge at the same heights on every window: a stage on a wide window always has the same shape. Without
// one it is stretched over the side. One per scene; without one the sides show the first camera's clear
// colour.
#include <glm/vec4.hpp>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

namespace sg {

class StageSides : public Component {
 public:
  static const ComponentType& staticType();

  SpriteRef sprite;       // drawn with its right edge towards the stage
  SpriteRef rightSprite;  // optional: the right side's, drawn mirrored as `sprite` is (a wall in shade)
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  float width = 0.0f;
};

}  // namespace sg
