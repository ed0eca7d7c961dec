#pragma once
// Where the game draws inside its window. The game is made for portrait phones and tablets; on a wider
// window (a desktop, a tablet held sideways) it keeps the shape of a portrait tablet, centred, and the
// sides show the scene's side art. The world, its canvases and its input only ever see the stage.
#include <glm/vec2.hpp>

#include "platform/core/Input.h"

namespace sg {

struct Stage {
  // Width over height of the widest stage: a tablet held upright.
  static constexpr float kMaxAspect = 3.0f / 4.0f;

  glm::ivec2 origin{0};  // lower left corner in window pixels
  glm::ivec2 size{0};

  static Stage fit(int windowWidth, int windowHeight);
  bool letterboxed(int windowWidth) const { return size.x < windowWidth; }
  // Moves window positions (mouse and touches) into the stage's pixels.
  InputFrame toStage(InputFrame input) const;
};

}  // namespace sg
