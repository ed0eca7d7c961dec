/*
 * Binds the camera's settings to their scene data names in a type description built once, on the
 * first staticType() call, and shared by later callers.
 */
#include "Camera.h"

#include "platform/scene/Fields.h"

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

}  // namespace sg
