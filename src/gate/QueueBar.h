#pragma once
// The header's progress bar; every stage sets it to 3 (its range comes from the scene).
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Slider.h"

class QueueBar : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::Slider> slider;

  void SetSliderValue();
};
