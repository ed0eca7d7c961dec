#pragma once
// Development scene: counts the clicks of a button and shows the count.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

namespace dev {

class ClickCounter : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  int clicks = 0;
  sg::Handle<sg::Text> label;

  void Click();
};

}  // namespace dev
