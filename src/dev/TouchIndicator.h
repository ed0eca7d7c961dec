#pragma once
// Debug overlay: a ring under every finger (or the pressed mouse), following it, hidden when nothing
// presses. The rings are the object's children with a UiRect, used in order; a press beyond them shows
// none. The object sits on a canvas that stretches over the screen.
#include "platform/scene/Component.h"

namespace dev {

class TouchIndicator : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

 protected:
  void onFrame() override;
};

}  // namespace dev
