#include "sound/CameraController.h"

#include "gate/LinkManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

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
