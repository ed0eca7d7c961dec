/*
 * Finds the slider on its own object at first use and sets it to 3 at every call.
 */
#include "QueueBar.h"

#include "platform/scene/Fields.h"

const sg::ComponentType& QueueBar::staticType() {
  static const auto type = sg::ComponentType::of<QueueBar>("QueueBar", [](sg::Fields<QueueBar>&) {});
  return type;
}

void QueueBar::SetSliderValue() {
  if (!slider) slider = getComponent<sg::Slider>();
  if (sg::Slider* s = slider.get()) s->setValue(3.0f);
}
