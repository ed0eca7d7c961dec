/*
 * Exposes the canvas settings to scene data, computes the window scale and installs press routing
 * when enabled.
 */
#include "Canvas.h"

#include <algorithm>

#include "UiInput.h"
#include "platform/scene/Fields.h"

namespace sg {

const ComponentType& Canvas::staticType() {
  static const auto type = ComponentType::of<Canvas>("Canvas", [](Fields<Canvas>& f) {
    f.field("referenceWidth", &Canvas::referenceWidth);
    f.field("referenceHeight", &Canvas::referenceHeight);
    f.field("sortOrder", &Canvas::sortOrder);
    f.field("modal", &Canvas::modal);
  });
  return type;
}

// The smaller ratio wins: 1080 x 1920 in a 540 x 1920 window gives min(0.5, 1) = 0.5. A reference
// side of zero or less gives 1.
float Canvas::scaleFor(int width, int height) const {
  if (referenceWidth <= 0.0f || referenceHeight <= 0.0f) return 1.0f;
  return std::min(float(width) / referenceWidth, float(height) / referenceHeight);
}

void Canvas::onEnabled() { UiInput::of(world()); }

}  // namespace sg
