#pragma once
// One variant-choice panel of the decoration scene: it stays active only when it holds the variants of
// the next item to buy, so no other item can be chosen. The panel object must start active for this to
// run.
#include "platform/scene/Component.h"

class EnableStuffChoice : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The item whose variants the panel holds.
  int id = 0;

 protected:
  void onFirstRun() override;
};
