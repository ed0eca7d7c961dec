/*
 * Exposes the bar's range and colours to scene data and turns its value into a fill fraction.
 */
#include "Slider.h"

#include <algorithm>

#include "platform/scene/Fields.h"

namespace sg {

const ComponentType& Slider::staticType() {
  static const auto type = ComponentType::of<Slider>("Slider", [](Fields<Slider>& f) {
    f.field("value", &Slider::value);
    f.field("minValue", &Slider::minValue);
    f.field("maxValue", &Slider::maxValue);
    f.field("backgroundColor", &Slider::backgroundColor);
    f.field("fillColor", &Slider::fillColor);
  });
  return type;
}

// The bounds are ordered first because std::clamp needs low <= high.
void Slider::setValue(float v) {
  value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::normalized() const {
  // Equal bounds would divide by zero. A reversed range works: from 10 to 0, value 4 gives -6 /
  // -10 = 0.6.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

}  // namespace sg
