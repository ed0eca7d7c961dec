#pragma once
// The result popup's next button: closes the popup and starts the next queue, or after a completed level
// returns home. Every press is announced (the interstitial advertisement counts them).
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class NextLevelButton : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static inline sg::Event<> NextLevel;

  void Nexts();
};
