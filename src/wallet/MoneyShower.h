#pragma once
// Shows one wallet balance on a text widget and rewrites it after every wallet change.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

class MoneyShower : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  enum class mode : int { cash = 0, star = 1 };

  mode showMode = mode::cash;
  // Where the balance goes; when not set, the text widget on the same object.
  sg::Handle<sg::Text> text;

  // Writes the balance of showMode in decimal; any other showMode value leaves the text alone.
  void UpdateSum();

 protected:
  void onCreated() override;
};
