#pragma once
// Looks along its object's forward (+z) and draws every mesh and picture of the scene.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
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

  // World to eye, the eye looking down -z as the renderer's does (a mirror: see viewOf's comment), for
  // a camera whose object has this world matrix.
  static glm::mat4 viewOf(const glm::mat4& cameraWorld);
  glm::mat4 view() const;
  // Where a point of the world shows in a picture of this size drawn by this camera: pixels from the
  // bottom left. Behind the camera, nothing sensible: check inFront first.
  glm::vec2 worldToScreen(const glm::vec3& point, int width, int height) const;
  bool inFront(const glm::vec3& point) const;
};

}  // namespace sg
