#pragma once
// Publishes the gate camera's ground position (its world position with height 0) in the registry when
// it first runs, so arriving souls can turn toward the viewer.
#include "platform/scene/Component.h"

class CameraController : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

 protected:
  void onFirstRun() override;
};
