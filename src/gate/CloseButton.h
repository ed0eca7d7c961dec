#pragma once
// Toggles a panel against the objects it replaces, for buttons.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class CloseButton : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::GameObject> active;
  std::vector<sg::Handle<sg::GameObject>> disable;
  std::vector<sg::Handle<sg::GameObject>> alwayseDisableOnShow;

  // The `disable` objects take the panel's current state, then the panel flips; showing it also hides
  // every `alwayseDisableOnShow` object.
  void Close();
  // Hides the `disable` objects and shows the panel.
  void OpenOnly();
};
