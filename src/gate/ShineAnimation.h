#pragma once
// Turns the shine's rays about the screen's normal.
#include "platform/scene/Component.h"

class ShineAnimation : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  float directSpeed = 0.1f;  // turns per second

 protected:
  void onFrame() override;
};
