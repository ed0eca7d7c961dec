#pragma once
// Development scene: counts the clicks of a button and shows the count.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Text.h"

namespace dev {

class ClickCounter : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  int clicks = 0;
  sg::Handle<sg::Text> label;

  void Click();
};

}  // namespace dev
