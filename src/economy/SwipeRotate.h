#pragma once
// Turns its object about its own vertical axis while the player holds a mostly sideways drag: every frame
// by rotationCoof x frame time x drag length / shorter screen side degrees, so the rate grows with the
// distance from where the press began and does not depend on the screen's resolution.
#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/StaticState.h"

class SwipeRotate : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  float rotationCoof = 1.0f;
  float screenCoof = 0.0f;  // the shorter screen side in pixels, taken on the first run

  // Read-only state of the current press.
  bool tap = false;
  glm::vec2 startTouch{0.0f};
  glm::vec2 swipeDelta{0.0f};
  static inline sg::Resettable<bool> dragging{false};

 protected:
  void onFirstRun() override;
  void onFrame() override;

 private:
  void Begin(const glm::vec2& at);
  void Reset();
  void Rotate(float amount);
};
