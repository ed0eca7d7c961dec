#pragma once
// Turns its object about its own vertical axis while the player holds a mostly sideways drag: every frame
// by rotationCoof x frame time x drag length / shorter screen side degrees, so the rate grows with the
// distance from where the press began and does not depend on the screen's resolution.
#include <glm/vec2.hpp>

#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/ui/PressTracker.h"

class SwipeRotate : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  float rotationCoof = 1.0f;
  float screenCoof = 0.0f;  // the shorter screen side in pixels, taken on the first run

  // The current press, read-only.
  static inline sg::Resettable<bool> dragging{false};
  bool tap() const { return press_.tap(); }  // only in the frame in which a press began
  glm::vec2 startTouch() const { return press_.start(); }
  glm::vec2 swipeDelta() const { return press_.delta(); }

 protected:
  void onFirstRun() override;
  void onFrame() override;

 private:
  void Rotate(float amount);

  sg::PressTracker press_{dragging};
};
