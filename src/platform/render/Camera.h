#pragma once
// Looks along its object's forward (+z) and draws every mesh and picture of the scene.
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace sg {

class Camera : public Component {
 public:
  static const ComponentType& staticType();

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 200.0f;
  glm::vec4 clearColor{0.45f, 0.62f, 0.85f, 1.0f};
  bool clear = true;
  int depth = 0;  // cameras draw in increasing depth
};

}  // namespace sg
