#pragma once
// Turns one-finger drags (and left-button mouse drags) into left and right swipes: a horizontal drag of
// more than 90 of the device's pixels raises swipeDir with -1 (left) or +1 (right), once per press. The
// left and right arrow keys raise the same, once per press of the key.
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
  // How far a press must move to be a swipe, in the screen pixels input comes in: 90 on the desktop, 90
  // divided by the browser's devicePixelRatio on the web, so a finger travels as far as in a phone app.
  static float threshold();

  void Reset();

 protected:
  void onFrame() override;

 private:
  // The device's pixels, not scaled by screen size or density.
  static constexpr float kThresholdDevicePixels = 90.0f;
  sg::PressTracker press_{dragging};
};
