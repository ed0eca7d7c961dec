#pragma once
// The decoration scene's camera: stays where it is but turns and zooms smoothly onto the next item.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class CameraDecor : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Target field of view by item index, degrees.
  std::vector<float> viewOfField;
  // Fraction per second of the remaining turn.
  float speedRotate = 1.0f;
  // Degrees per second.
  float speedZoom = 10.0f;

  sg::Handle<sg::Camera> cam;
  glm::vec3 target{0.0f};
  float targetZoom = 60.0f;

 protected:
  void onFirstRun() override;
  void onFrame() override;
};
