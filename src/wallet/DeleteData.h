#pragma once
// Wipes the whole saved state when it first runs, so its scene always opens on a blank save. Nothing is
// saved here: the wipe becomes durable with the next save, and components that already read the store
// keep what they read.
#include "platform/scene/Component.h"

class DeleteData : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

 protected:
  void onFirstRun() override;
};
