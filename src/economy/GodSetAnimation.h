#pragma once
// Starts God seated or dancing: sets the animator's boolean parameter named after `list` on first run.
#include "platform/scene/Component.h"

class GodSetAnimation : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  enum class AnimList : int { Default = 0, Sit = 1, Dance = 2 };

  AnimList list = AnimList::Default;

  // The animator parameter of a value; null for Default and for values outside the list.
  static const char* ParameterOf(AnimList value);

 protected:
  void onFirstRun() override;
};
