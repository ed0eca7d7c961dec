#pragma once
// The line that tells a new player how to play ("Tap: card, hell left, heaven right"). It leaves once
// the player has given enough correct verdicts, counted across launches in the store under "Hint", and
// stays away in later launches.
#include <string>

#include "platform/scene/Component.h"

class HintLine : public sg::Component {
 public:
  static const sg::ComponentType& staticType();
  static inline const std::string HINT_KEY = "Hint";

  int goneAfter = 3;  // correct verdicts after which the hint leaves for good

  bool Learned() const;

 protected:
  void onCreated() override;
  void onEnabled() override;

 private:
  void Judged(bool right);
};
