#pragma once
// Fits the camera on its object to the screen's shape once, when it first runs: the vertical field of
// view becomes viewOfField[k] for the last k whose ratios[k] lies strictly below the screen's aspect
// ratio (longer side / shorter side). With ratios ascending that is the largest threshold below it; when
// none is below, the field of view stays as the scene set it.
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class CameraRatio : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  std::vector<float> ratios;
  std::vector<float> viewOfField;  // degrees; entry k goes with ratios[k]

 protected:
  void onFirstRun() override;

 private:
  // Longer side divided by shorter side, so never below 1.
  static float GetRatio();

  sg::Handle<sg::Camera> camera;
};
