/*
 * Copies its object's position, flattened to height 0, into LinkManager::camPose on the first run,
 * where WalkTo::onFrame reads it when a soul arrives.
 */
#include "sound/CameraController.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "registry/LinkManager.h"

const sg::ComponentType& CameraController::staticType() {
  static const auto type =
      sg::ComponentType::of<CameraController>("CameraController", [](sg::Fields<CameraController>&) {});
  return type;
}

void CameraController::onFirstRun() {
  glm::vec3 pose = gameObject().position();
  pose.y = 0.0f;
  LinkManager::camPose = pose;
}
