#pragma once
// The header's progress bar; every stage sets it to 3 (its range comes from the scene).
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Slider.h"

class QueueBar : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::Slider> slider;

  void SetSliderValue();
};
