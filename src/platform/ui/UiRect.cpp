#include "UiRect.h"

#include <glm/gtc/quaternion.hpp>

#include "Canvas.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace sg {

const ComponentType& UiRect::staticType() {
  static const auto type = ComponentType::of<UiRect>("UiRect", [](Fields<UiRect>& f) {
    f.field("anchorMin", &UiRect::anchorMin);
    f.field("anchorMax", &UiRect::anchorMax);
    f.field("pivot", &UiRect::pivot);
    f.field("anchoredPosition", &UiRect::anchoredPosition);
    f.field("size", &UiRect::size);
    f.field("onWindow", &UiRect::onWindow);
  });
  return type;
}

glm::vec4 UiRect::rectIn(const glm::vec4& parent, glm::vec2 scale) const {
  const glm::vec2 origin{parent.x, parent.y};
  const glm::vec2 extent{parent.z, parent.w};
  const glm::vec2 a0 = origin + anchorMin * extent;
  const glm::vec2 a1 = origin + anchorMax * extent;
  const glm::vec2 own{gameObject().localScale()};
  const glm::vec2 span = ((a1 - a0) + size * scale) * own;
  const glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition * scale;
  const glm::vec2 corner = pivotAt - pivot * span;
  return {corner.x, corner.y, span.x, span.y};
}

Canvas* UiRect::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

UiRect::Placement UiRect::placement(int width, int height) const {
  Placement out;
  Canvas* c = canvas();
  if (!c) return out;
  out.pixelsPerUnit = c->scaleFor(width, height);
  glm::vec4 rect{0.0f, 0.0f, float(width) / out.pixelsPerUnit, float(height) / out.pixelsPerUnit};
  const glm::vec4& m = World::current().windowMargins();
  const glm::vec4 window =
      glm::vec4(-m.x, -m.y, float(width) + m.x + m.z, float(height) + m.y + m.w) / out.pixelsPerUnit;
  placeDown(&gameObject(), &c->gameObject(), window, rect, out);
  out.rect = rect * out.pixelsPerUnit;
  return out;
}

// The rectangles of the chain from the canvas down to `o`, in reference units: the parent's first,
// through recursion rather than a list, as this runs for every element every frame.
void UiRect::placeDown(const GameObject* o, const GameObject* canvas, const glm::vec4& window,
                       glm::vec4& rect, Placement& out) {
  if (!o || o == canvas) return;
  placeDown(o->parent(), canvas, window, rect, out);
  // An object without a UiRect passes its parent's rectangle on; its scale still applies below it.
  if (const UiRect* r = o->getComponent<UiRect>()) {
    if (r->onWindow) {
      // Laid out in the window as if unscaled, then scaled by its ancestors about its pivot: the window
      // does not shrink with them as a parent's rectangle would.
      rect = r->rectIn(window);
      const glm::vec2 pivotAt = glm::vec2(rect.x, rect.y) + r->pivot * glm::vec2(rect.z, rect.w);
      const glm::vec2 span = glm::vec2(rect.z, rect.w) * out.scale;
      rect = {pivotAt - r->pivot * span, span};
      out.onWindow = true;
    } else {
      rect = r->rectIn(rect, out.scale);
    }
  }
  out.scale *= glm::vec2(o->localScale());
  out.rotation += glm::degrees(glm::eulerAngles(o->localRotation()).z);
}

glm::vec4 UiRect::screenRect(int width, int height) const { return placement(width, height).rect; }

}  // namespace sg
