#pragma once
// Where the game draws inside its window. The game is made for portrait phones and tablets; on a wider
// window (a desktop, a tablet held sideways) it keeps the shape of a portrait tablet, centred, and the
// sides show the scene's side art. The world, its canvases and its input are measured from the stage:
// its size and its corner. Only interface laid out on the whole window (a popup's dim, an advertisement's
// backdrop, light sliding in from a side) reaches past it, into the window's margins.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Input.h"

namespace sg {

struct Stage {
  // Width over height of the widest stage: a tablet held upright.
  static constexpr float kMaxAspect = 3.0f / 4.0f;

  glm::ivec2 origin{0};  // lower left corner in window pixels
  glm::ivec2 size{0};
  glm::ivec2 window{0};  // the window it sits in

  static Stage fit(int windowWidth, int windowHeight);
  bool letterboxed(int windowWidth) const { return size.x < windowWidth; }
  // How far the window reaches past the stage: left, bottom, right, top, in pixels.
  glm::vec4 margins() const;
  // Moves window positions (mouse and touches) into the stage's pixels.
  InputFrame toStage(InputFrame input) const;
};

}  // namespace sg
