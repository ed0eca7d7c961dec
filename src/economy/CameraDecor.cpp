/*
 * Picks a target point and field of view once, in onFirstRun, then moves towards them in each
 * onFrame. StuffHolder supplies the item's point and its index, which selects the entry of
 * viewOfField. The turn slows as it nears the target, while the zoom runs at constant speed and
 * stops exactly on it.
 */
#include "economy/CameraDecor.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "economy/StuffHolder.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

const sg::ComponentType& CameraDecor::staticType() {
  static const auto type = sg::ComponentType::of<CameraDecor>("CameraDecor", [](sg::Fields<CameraDecor>& f) {
    f.field("viewOfField", &CameraDecor::viewOfField);
    f.field("speedRotate", &CameraDecor::speedRotate);
    f.field("speedZoom", &CameraDecor::speedZoom);
    f.observe("target", [](const CameraDecor& c) { return c.target; });
    f.observe("targetZoom", [](const CameraDecor& c) { return c.targetZoom; });
  });
  return type;
}

void CameraDecor::onFirstRun() {
  cam = getComponent<sg::Camera>();
  if (StuffHolder::IsOut()) {
    // Nothing left to look at: stay as placed.
    target = gameObject().position() + gameObject().forward();
    targetZoom = cam ? cam->fieldOfView : targetZoom;
    return;
  }
  target = StuffHolder::GetPointOfObject();
  const int next = StuffHolder::countActive;
  if (next < int(viewOfField.size())) {
    targetZoom = viewOfField[size_t(next)];
  } else {
    sg::log::warning("CameraDecor: no field of view for item " + std::to_string(next) +
                     "; keeping the camera's");
    if (cam) targetZoom = cam->fieldOfView;
  }
}

void CameraDecor::onFrame() {
  const float dt = float(sg::World::current().deltaTime());
  sg::GameObject& self = gameObject();
  // Must be read before lookAt overwrites it; lookAt serves only to obtain the goal rotation,
  // which the blended one then replaces.
  const glm::quat from = self.rotation();
  self.lookAt(target);  // the rotation that looks at the item, world up
  const glm::quat to = self.rotation();
  // At speedRotate 1 a frame of 0.02 s covers 2% of the remaining turn; the clamp keeps a long
  // frame from overshooting.
  self.setRotation(glm::slerp(from, to, std::clamp(speedRotate * dt, 0.0f, 1.0f)));

  if (sg::Camera* camera = cam.get()) {
    const float step = speedZoom * dt;
    const float gap = targetZoom - camera->fieldOfView;
    // At 10 degrees per second and 0.02 s the step is 0.2: a gap of -15 changes the view by -0.2,
    // a gap of 0.1 closes fully. speedZoom must not be negative, as std::clamp needs ordered
    // bounds.
    camera->fieldOfView += std::clamp(gap, -step, step);
  }
}
