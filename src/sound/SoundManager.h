#pragma once
// Keeps one audio object alive across scene changes (`save`), or removes every such object (`destroy`),
// so that music carries on between scenes without restarting.
#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"

class SoundManager : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static inline sg::Resettable<bool> created{false};  // a surviving instance exists
  bool save = false;
  bool destroy = false;

 protected:
  void onFirstRun() override;
};
