#pragma once
// Turns one-finger drags (and left-button mouse drags) into left and right swipes: a horizontal drag of
// more than 90 screen pixels raises swipeDir with -1 (left) or +1 (right), once per press.
#include <glm/vec2.hpp>

#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/PressTracker.h"

class Swipe : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static inline sg::Event<int> swipeDir;
  // A press is being followed; shared by every Swipe.
  static inline sg::Resettable<bool> dragging{false};

  bool tap() const { return press_.tap(); }  // only in the frame in which a press began
  glm::vec2 startTouch() const { return press_.start(); }
  glm::vec2 swipeDelta() const { return press_.delta(); }

  void Reset();

 protected:
  void onFrame() override;

 private:
  static constexpr float kThreshold = 90.0f;  // screen pixels, not scaled by screen size or density
  sg::PressTracker press_{dragging};
};
