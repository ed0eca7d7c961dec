#include "Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace sg {

const ComponentType& Camera::staticType() {
  static const auto type = ComponentType::of<Camera>("Camera", [](Fields<Camera>& f) {
    f.field("fieldOfView", &Camera::fieldOfView);
    f.field("nearClip", &Camera::nearClip);
    f.field("farClip", &Camera::farClip);
    f.field("clearColor", &Camera::clearColor);
    f.field("clear", &Camera::clear);
    f.field("depth", &Camera::depth);
  });
  return type;
}

glm::mat4 Camera::viewOf(const glm::mat4& cameraWorld) {
  // The world is laid out as a player sees it: a camera looks along its forward (+z) with +x to its
  // right. The renderer's eye looks down -z, so the camera's z is flipped; the renderer takes the
  // mirrored winding into account.
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(cameraWorld);
}

glm::mat4 Camera::view() const { return viewOf(gameObject().worldMatrix()); }

bool Camera::inFront(const glm::vec3& point) const { return (view() * glm::vec4(point, 1.0f)).z < 0.0f; }

glm::vec2 Camera::worldToScreen(const glm::vec3& point, int width, int height) const {
  // The projection the renderer draws with, for a picture of this shape.
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float aspect = float(std::max(width, 1)) / float(std::max(height, 1));
  const glm::vec4 clip =
      glm::perspective(fov, aspect, std::max(nearClip, 1e-4f), farClip) * view() * glm::vec4(point, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
  return {(ndc.x + 1.0f) / 2.0f * float(width), (ndc.y + 1.0f) / 2.0f * float(height)};
}

}  // namespace sg
