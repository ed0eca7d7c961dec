#pragma once
// Keeps another object shown exactly while its own object is enabled.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class GodBinded : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::GameObject> binded;

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  void Show(bool shown);
};
