#pragma once
// Follows one press of the first finger or the left mouse button: whether it began this frame, where
// it began and how far it has moved since. A phone reports the first finger as the mouse too; both paths
// agree on the start. `dragging` is the flag a component type shares between its instances.
#include <glm/vec2.hpp>

#include "platform/core/StaticState.h"

namespace sg {

class PressTracker {
 public:
  explicit PressTracker(Resettable<bool>& dragging) : dragging_(&dragging) {}

  // Reads this frame's input; call once a frame.
  void update();
  // Ends the press.
  void reset();

  bool tap() const { return tap_; }  // only in the frame in which a press began
  glm::vec2 start() const { return start_; }
  glm::vec2 delta() const { return delta_; }

 private:
  void begin(const glm::vec2& at);

  Resettable<bool>* dragging_;
  bool tap_ = false;
  glm::vec2 start_{0.0f};
  glm::vec2 delta_{0.0f};
};

}  // namespace sg
