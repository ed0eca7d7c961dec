#pragma once
// Shows the rating prompt once, when its scene is created after the first decoration purchase: the shop
// leaves the "FirstBuy" marker, and showing the prompt consumes it.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class RatePopUpShower : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static constexpr const char* FIRST_BUY = "FirstBuy";

  // The prompt, hidden until shown here.
  sg::Handle<sg::GameObject> popUp;

 protected:
  void onCreated() override;
};
