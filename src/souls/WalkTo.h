#pragma once
// Walks a soul to a point at `speed`, playing the walk animation, and on arrival turns it to face the
// camera (and, when asked, a little aside) and lets it idle at a random pace. It sits disabled on the
// soul template and is enabled only while a walk is under way, so a standing soul costs nothing a frame.
#include <glm/vec3.hpp>

#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class WalkTo : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Scene units per second; set on the template.
  float speed = 0.0f;

  // Starts walking to `position`; a walk under way is replaced. With `rotate` the soul turns aside by a
  // random angle once it has faced the camera on arrival.
  void MoveToPosition(const glm::vec3& position, bool rotate);
  // Playback speed of the soul's animation controller.
  void SetAnimSpeed(float speed);

 protected:
  void onFrame() override;

 private:
  // Closer than this to the target counts as arrived.
  static constexpr float kArrival = 0.03f;

  // The soul's animation controller, looked up the first time it is needed.
  sg::Animator& animator();

  sg::Handle<sg::Animator> controller;
  bool came = false;
  glm::vec3 toPosition{0.0f};
  bool randomWatch = false;
};
