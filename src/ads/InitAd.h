#pragma once
// Initialises the advertising layer once per run, from whichever scene first runs one of these.
#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"

class InitAd : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Set as soon as initialisation is asked for, without waiting for it to complete.
  static inline sg::Resettable<bool> isInitilized{false};

 protected:
  void onFirstRun() override;
};
