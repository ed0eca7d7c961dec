/*
 * Fits a portrait stage into a window, centred when the window is too wide, and uses the stage's
 * origin to convert input and measure margins.
 */
#include "Stage.h"

#include <cmath>

namespace sg {

Stage Stage::fit(int windowWidth, int windowHeight) {
  Stage s;
  s.size = s.window = {windowWidth, windowHeight};
  // A 1600 by 1000 window gives widest 750 and origin.x 425.
  const int widest = static_cast<int>(std::lround(windowHeight * kMaxAspect));
  if (windowWidth > widest && widest > 0) {
    s.size.x = widest;
    s.origin.x = (windowWidth - widest) / 2;
  }
  return s;
}

glm::vec4 Stage::margins() const {
  return {float(origin.x), float(origin.y), float(window.x - origin.x - size.x),
          float(window.y - origin.y - size.y)};
}

InputFrame Stage::toStage(InputFrame input) const {
  const glm::vec2 shift{origin};
  input.mousePosition -= shift;
  for (Touch& t : input.touches) t.position -= shift;
  return input;
}

}  // namespace sg
