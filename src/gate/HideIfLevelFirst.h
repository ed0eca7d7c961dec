#pragma once
// Hides its object while the player is still on level 1.
#include "platform/scene/Component.h"

class HideIfLevelFirst : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

 protected:
  void onFirstRun() override;
};
